// One definition of a blank serves every name, key and number a clerk types or a file brings:
// the ASCII blank, the ideographic and the no-break blank, tabs and line breaks, the other
// Unicode spaces and the invisible zero-width ones; nothing that is written is a blank.
#include "data/FieldReaders.h"
#include "data/NameLookup.h"
#include "platform/variant/Blanks.h"

#include <gtest/gtest.h>

using platform::Variant;

TEST(Blanks, EveryKindOfBlankAndNothingElse) {
    for (const char16_t c : {u' ', u'\u3000', u'\u00A0', u'\t', u'\n', u'\r', u'\v', u'\f', u'\u0085', u'\u2028',
                             u'\u2029', u'\u1680', u'\u2000', u'\u2002', u'\u200A', u'\u202F', u'\u205F', u'\u200B',
                             u'\uFEFF'})
        EXPECT_TRUE(platform::IsBlank(QChar(c))) << int(c);
    // Joiners shape the characters beside them; full-width letters and signs are written.
    for (const char16_t c : {u'\u200C', u'\u200D', u'\u2060', u'a', u'0', u'_', u'\uFF10', u'\u00B7', u'\u3001', u'\0'})
        EXPECT_FALSE(platform::IsBlank(QChar(c))) << int(c);
}

TEST(Blanks, NamesKeysAndNumbersReadPastThem) {
    struct Case {
        QString text;
        QString withoutBlanks;
        QString trimmed;
        int number;
        bool readsAsNumber;
    };
    const Case cases[] = {
        {u"\u3000林\u3000艳\u3000"_qs, u"林艳"_qs, u"林\u3000艳"_qs, 0, false},
        {u"\u00A0王芳秀"_qs, u"王芳秀"_qs, u"王芳秀"_qs, 0, false},
        {u"陈勇静\t"_qs, u"陈勇静"_qs, u"陈勇静"_qs, 0, false},
        {u"高一(1)班\r\n00101\n"_qs, u"高一(1)班00101"_qs, u"高一(1)班\r\n00101"_qs, 0, false},
        {u"\u00A012"_qs, u"12"_qs, u"12"_qs, 12, true},
        {u"\u200B\uFEFF１２\u3000"_qs, u"１２"_qs, u"１２"_qs, 12, true},
        {u"\r\n\t-3节"_qs, u"-3节"_qs, u"-3节"_qs, -3, true},
        {u"\u3000\u00A0\t"_qs, QString(), QString(), 0, false},
        {u"-"_qs, u"-"_qs, u"-"_qs, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(platform::WithoutBlanks(c.text), c.withoutBlanks);
        EXPECT_EQ(NameLookup::Key(c.text), c.withoutBlanks);
        EXPECT_EQ(platform::BlanksTrimmed(c.text), c.trimmed);
        EXPECT_EQ(platform::IsBlankText(c.text), c.withoutBlanks.isEmpty());
        EXPECT_EQ(CellToInt(Variant(c.text)), c.number);
        EXPECT_EQ(VariantToInt(Variant(c.text)), c.text.contains(u'１') ? 0 : c.number);
        EXPECT_EQ(CellReadsAsNumber(Variant(c.text)), c.readsAsNumber);
    }
    EXPECT_TRUE(CellReadsAsNumber(Variant(0.0)));
    EXPECT_FALSE(CellReadsAsNumber(Variant()));
}
