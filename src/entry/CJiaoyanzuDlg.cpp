/*
 * Sets up the teaching-research group dialog from template 132 and the JiaoyanzuInfo table with
 * two-digit IDs, with delete, save and discard on buttons 1037, 1038 and 1039.
 */
#include "entry/CJiaoyanzuDlg.h"

#include "res/Dialog132.h"

CJiaoyanzuDlg::CJiaoyanzuDlg(QWidget* parent) : CEntryDlg(res::Dialog132(), Entity(), DlgTraits(), parent) {}

entry::EntryEntity<tagJIAOYANZUINFO> CJiaoyanzuDlg::Entity() {
    entry::EntryEntity<tagJIAOYANZUINFO> entity;
    entity.table = QStringLiteral("JiaoyanzuInfo");
    entity.idWidth = 2;
    return entity;
}

entry::EntryDlgTraits CJiaoyanzuDlg::DlgTraits() {
    entry::EntryDlgTraits traits;
    traits.deleteId = 1037;
    traits.saveId = 1038;
    traits.discardId = 1039;
    // Adding or renaming to a full name in use asks first; only 是 goes on, while 否 and 取消 drop the
    // change.
    traits.addQuestion = QStringLiteral("此教研组名已存在是否继续添加?\n请尽量不要有重复的教研组名.");
    traits.modifyQuestion = QStringLiteral("此教研组名已存在是否继续修改?\n请尽量不要有重复的教研组名.");
    traits.emptyNameRefusal = QStringLiteral("教研组全称不能为空!");
    traits.closeQuestion = QStringLiteral("教研组信息已被更改,是否保存?");
    traits.okDoesNothing = true;
    // With no short-name refusal set, the short name may be left empty.
    traits.ownLoadErrorBox = true;
    return traits;
}
