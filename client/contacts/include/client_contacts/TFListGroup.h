#pragma once

#include "client_ui/IListForm.h"

#include "client_data/IGROUPS.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace quorvel {

class IAdvGrid;
class IDateEdit;

// The group list: groups with the number of their live members, one group with its members,
// creation, change, deletion (marked obsolete) and export.
class TFListGroup : public IListForm
{
    Q_OBJECT

public:
    explicit TFListGroup(QWidget *parent = nullptr);

    void FormCreate() override;
    void FormActivate() override;

    IGROUPS &group() { return m_group; }
    IAdvGrid *ggroups() const { return grid(); }
    IAdvGrid *listeContacts() const { return m_listeContacts; }

    // The statement that counts the live members of every listed group at once.
    static QString memberCountSql(const QStringList &groupIds);
    // The statement that lists the live members of a group ("0": nobody).
    static QString memberListSql(const QString &groupId);

public slots:
    void mEncoursClick() override;
    void RafraichirGroupe();
    void ggroupsClick();
    void ggroupsDblClick();
    void DetailLigne(const QString &id) override;
    void NouveauGroupe();
    void ModifierGroupe();
    void SupprimerGroupe();
    void btnvaliderrClick();
    void btnjClick();
    void btnExportClick();

protected:
    void clearDetail() override;
    void retranslateUi() override;

private:
    QColor ggroupsGetCellColor(int column, int row) const;
    void fillMemberCounts();

    IGROUPS m_group;
    QLineEdit *m_srcNum;
    QLineEdit *m_srcNom;
    QLineEdit *m_srcDescription;
    QCheckBox *m_cbtous;
    QToolButton *m_btn1;
    QToolButton *m_btn2;
    QToolButton *m_btn3;
    QToolButton *m_btn5;
    QToolButton *m_btnvalider;
    QToolButton *m_btnannuler;
    QLabel *m_edt1Label;
    QLineEdit *m_edt1;
    QLabel *m_designationLabel;
    QPlainTextEdit *m_designation;
    QLabel *m_dateLabel;
    IDateEdit *m_edtdatenaissance;
    QCheckBox *m_obsolete;
    QLineEdit *m_numgrp;
    IAdvGrid *m_listeContacts;
    QLabel *m_lblNbreContacts;
};

} // namespace quorvel
