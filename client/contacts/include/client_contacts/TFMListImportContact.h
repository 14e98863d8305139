#pragma once

#include "client_common/LanguageTable.h"
#include "client_ui/IForm.h"

#include "client_data/ICONTACT.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <vector>

class QLabel;
class QProgressBar;
class QToolButton;

namespace quorvel {

class IAdvGrid;
class ICLComboBox;
class IFileEdit;
class IListBox;
class TCaptionPanel;
class WorkbookSheet;

// The contact import: the operator names a workbook (.xlsx, .xls or .csv), places the contact
// fields in the order of its columns ("structure"), loads its first sheet into the preview grid,
// picks the groups every imported contact joins, and imports. Phone numbers keep the default
// country's national digits. Rows go to the database in blocks (ids reserved per block, multi-row
// inserts); a row that cannot be saved is left out and counted.
class TFMListImportContact : public IForm
{
    Q_OBJECT

public:
    // Rows inserted per block. Each block is one transaction with its own commit, which costs
    // more than its rows at a thousand; at this size 100,000 rows still move the progress bar
    // twenty times.
    static constexpr int BlockSize = 5000;

    explicit TFMListImportContact(QWidget *parent = nullptr);

    void FormCreate() override;
    void FormActivate() override;
    void FormClose(CloseAction &action) override;

    IFileEdit *sfile() const { return m_sfile; }
    IListBox *columns() const { return m_columns; }
    IListBox *structure() const { return m_structure; }
    ICLComboBox *srcGroupes() const { return m_srcGroupes; }
    IAdvGrid *gcontacts() const { return m_gcontacts; }
    QProgressBar *progression() const { return m_progression; }
    // The field name each grid column carries (empty: not imported).
    const QStringList &columnFields() const { return m_columnFields; }
    // Outcome of the last import.
    int lastSaved() const { return m_lastSaved; }
    int lastSkipped() const { return m_lastSkipped; }

    // The phone number of a cell: blanks removed, then its last 'digits' characters (all of a
    // shorter text); empty for a digit count of 0 or less.
    static QString Numerovalide(const QString &number, int digits);
    // The ten importable fields: (field name, language table row), in the offered order.
    static const QList<QPair<QString, LanguageTable::Row>> &importFields();

public slots:
    void InitialiserListe();
    void RempliCombo();
    void src_groupesClickCheckBox();
    void btn1Click();
    void btn2Click();
    void AjouterColonne();
    void SupprimerColonne();
    void RafraichirColonnes();
    void RafraichirControls();
    void RafraichirGrid();
    void sfileChange();
    void btnNouveauClick();
    void btnvaliderClick();
    void BtnannulerClick();
    void RemiseAZero();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    void showSheet(const WorkbookSheet &sheet);
    // Saves a block of contacts; returns how many were saved.
    // Saves the first 'count' contacts of 'block'; returns how many were saved.
    int saveBlock(std::vector<ICONTACT> &block, std::size_t count);
    static bool saveable(const IObject &object);

    ICONTACT m_contact;
    TCaptionPanel *m_caption;
    QLabel *m_sfileLabel;
    IFileEdit *m_sfile;
    QToolButton *m_btn5;
    QLabel *m_groupesLabel;
    ICLComboBox *m_srcGroupes;
    QLabel *m_columnsLabel;
    IListBox *m_columns;
    QToolButton *m_ajouter;
    QToolButton *m_supprimer;
    QLabel *m_structureLabel;
    IListBox *m_structure;
    IAdvGrid *m_gcontacts;
    QToolButton *m_btn1;
    QToolButton *m_btn2;
    QProgressBar *m_progression;
    QWidget *m_top;
    QStringList m_columnFields;
    bool m_importing = false;
    int m_lastSaved = 0;
    int m_lastSkipped = 0;
};

} // namespace quorvel
