/*
 * Checks that, with the Chinese-on-English-system support object in scope, a calendar's day and
 * month names, a date picker's locale and the standard Cancel button all come out in Chinese.
 */
#include "platform/ui/ChineseLocale.h"
#include "support/ChineseOnEnglishSystem.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(ChineseLocale, CalendarsDatePickersAndTheToolkitsButtonsSpeakChineseOnAnEnglishSystem) {
    const test_support::ChineseOnEnglishSystem chinese;
    ASSERT_NE(chinese.Texts(), nullptr) << "the toolkit's Chinese catalogue is missing";

    QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().dayName(1), QStringLiteral("星期一"));
    EXPECT_EQ(calendar.locale().monthName(3), QStringLiteral("三月"));
    QDateEdit picker(QDate(2024, 3, 5));
    picker.setCalendarPopup(true);
    EXPECT_EQ(picker.locale().language(), QLocale::Chinese);
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The mnemonic ampersand is removed and only the first two characters compared, so a shortcut
    // marker in the translation does not matter.
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')).left(2), QStringLiteral("取消"));

}
