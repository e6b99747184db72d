/*
 * Sets up the leave-type dialog from template 199 and the QingjiaXingzhi table with two-digit IDs.
 * With no add question, adding never asks about a full name in use.
 */
#include "entry/CQingjiaXingzhiDlg.h"

#include "res/Dialog199.h"

CQingjiaXingzhiDlg::CQingjiaXingzhiDlg(QWidget* parent)
    : CEntryDlg(res::Dialog199(), Entity(), DlgTraits(), parent) {}

entry::EntryEntity<tagQINGJIAXINGZHI> CQingjiaXingzhiDlg::Entity() {
    entry::EntryEntity<tagQINGJIAXINGZHI> entity;
    entity.table = QStringLiteral("QingjiaXingzhi");
    entity.idWidth = 2;
    entity.idFreeInStored = false;
    return entity;
}

entry::EntryDlgTraits CQingjiaXingzhiDlg::DlgTraits() {
    entry::EntryDlgTraits traits;
    traits.deleteId = 1011;
    traits.saveId = 1038;
    traits.discardId = 1039;
    traits.modifyQuestion = QStringLiteral("此请假性质已存在是否继续修改?\n请尽量不要有重复的请假性质.");
    traits.emptyNameRefusal = QStringLiteral("请假性质全称不能为空!");
    traits.closeQuestion = QStringLiteral("信息已被更改,是否保存?");
    // The added row is only appended; the edits keep the typed texts and no row becomes current.
    traits.addSelectsNewRow = false;
    return traits;
}
