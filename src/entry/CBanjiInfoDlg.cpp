/*
 * Builds the class-name dialog from template 175 and the BanjiInfo table with two-digit IDs. Its
 * traits require both names, ask before renaming to a full name in use, and ask before closing
 * with pending changes.
 */
#include "entry/CBanjiInfoDlg.h"

#include "res/Dialog175.h"

CBanjiInfoDlg::CBanjiInfoDlg(QWidget* parent) : CEntryDlg(res::Dialog175(), Entity(), DlgTraits(), parent) {}

entry::EntryEntity<tagBANJIINFO> CBanjiInfoDlg::Entity() {
    entry::EntryEntity<tagBANJIINFO> entity;
    entity.table = QStringLiteral("BanjiInfo");
    entity.idWidth = 2;
    entity.idFreeInStored = false;
    return entity;
}

entry::EntryDlgTraits CBanjiInfoDlg::DlgTraits() {
    entry::EntryDlgTraits traits;
    traits.deleteId = 1011;
    traits.saveId = 1038;
    traits.discardId = 1039;
    traits.modifyQuestion = QStringLiteral("此班级名已存在是否继续修改?\n请尽量不要有重复的班级名.");
    traits.emptyNameRefusal = QStringLiteral("班级全称不能为空!");
    // A class is shown by its short name as well, so an empty short name is refused like an empty
    // full name.
    traits.emptyShortNameRefusal = QStringLiteral("班级简称不能为空!");
    traits.closeQuestion = QStringLiteral("班级信息已被更改,是否保存?");
    // Enter in an edit or the list must not end the dialog and drop typed names.
    traits.okDoesNothing = true;
    traits.addSelectsNewRow = false;
    return traits;
}
