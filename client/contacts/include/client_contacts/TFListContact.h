#pragma once

#include "client_ui/IListForm.h"

#include "client_data/ICONTACT.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace quorvel {

class ICLComboBox;
class IComboBox;
class IDateEdit;
class IRadioGroup;

// The contact list: find, create, change, delete (marked obsolete) and export contacts, add
// the selected ones to existing groups, open the contact import.
class TFListContact : public IListForm
{
    Q_OBJECT

public:
    explicit TFListContact(QWidget *parent = nullptr);

    void FormCreate() override;
    void FormActivate() override;

    ICONTACT &contact() { return m_contact; }
    // The country code id given to new contacts (the default one until the operator picks
    // another); -1 when it could not be read.
    int storedCountry() const { return m_storedCountry; }

    // The WHERE clause of the group filter for a list of checked ids ("-1": no group);
    // empty for none.
    static QString groupFilterClause(const QStringList &ids);
    // The hint of a grid row: "Groupes : " and each group name followed by " / ".
    QString gcontactsGridHint(int row) const;

signals:
    // "Importation contact": the main window brings the contact import in front.
    void importRequested();

public slots:
    void mEncoursClick() override;
    void RempliCombo() override;
    void DetailLigne(const QString &id) override;
    void gcontactsClick();
    void gcontactsDblClick();
    void NouveauContact();
    void ModifierContact();
    void SupprimerContact();
    void ExporterContact();
    void btnvaliderClick();
    void BtnannulerClick();
    void btnimportClick();
    void indicatifChange();
    void grp_listClickCheckBox();
    void src_groupesClickCheckBox();
    void Selectionnertout1Click();
    void Ajouterungroupeexistant1Click();
    // Adds the contacts of the selected rows to the groups (ids joined by ","), one contact
    // after the other; the grid is not refreshed.
    void addSelectionToGroups(const QString &groupIds);

protected:
    void retranslateUi() override;
    void clearDetail() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QColor gcontactsGetCellColor(int column, int row) const;

    ICONTACT m_contact;
    int m_storedCountry = -1;
    QLineEdit *m_srcNum;
    QLineEdit *m_srcNom;
    QLineEdit *m_srcPrenom;
    QLineEdit *m_srcTel;
    ICLComboBox *m_srcGroupes;
    QLabel *m_srcGroupesLabel;
    QCheckBox *m_cbtous;
    QToolButton *m_btn1;
    QToolButton *m_btn2;
    QToolButton *m_btn3;
    QToolButton *m_btn5;
    QToolButton *m_btn6;
    QToolButton *m_btn7;
    QToolButton *m_btnannuler;
    IRadioGroup *m_civilite;
    QLabel *m_civiliteLabel;
    QLineEdit *m_nom;
    QLabel *m_nomLabel;
    QLineEdit *m_prenom;
    QLabel *m_prenomLabel;
    IDateEdit *m_edtdatenaissance;
    QLabel *m_dateLabel;
    QLineEdit *m_adresse1;
    QLabel *m_adresseLabel;
    QLineEdit *m_adresse2;
    QLineEdit *m_cp;
    QLabel *m_cpLabel;
    QLineEdit *m_ville;
    QLabel *m_villeLabel;
    IComboBox *m_indicatif;
    QLineEdit *m_numTel;
    QLabel *m_numTelLabel;
    QLineEdit *m_email;
    QLabel *m_emailLabel;
    QLineEdit *m_fonction;
    QLabel *m_fonctionLabel;
    QCheckBox *m_obsolete;
    ICLComboBox *m_grpList;
    QLabel *m_grpListLabel;
    QLineEdit *m_numcon;
    QMenu *m_popup;
    QAction *m_selectAll;
    QAction *m_addToGroups;
};

} // namespace quorvel
