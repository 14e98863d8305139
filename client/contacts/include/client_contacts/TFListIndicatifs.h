#pragma once

#include "client_ui/IListForm.h"

#include "client_data/IINDICATIF.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace quorvel {

class IFileEdit;

// The country code list: dialling codes with their zone, country, digit count, flag picture,
// whether the contact editor offers them and which one is the default.
class TFListIndicatifs : public IListForm
{
    Q_OBJECT

public:
    explicit TFListIndicatifs(QWidget *parent = nullptr);

    void FormCreate() override;
    void FormActivate() override;

    IINDICATIF &indicatif() { return m_indicatif; }
    QLabel *img1() const { return m_img1; }
    IFileEdit *sfile() const { return m_sfile; }

    // The folder of the flag pictures: the program folder's "Codes/".
    static QString flagFolder();

public slots:
    void mEncoursClick() override;
    void Rafraichirindicatif();
    void gindicatifClick();
    void gindicatifDblClick();
    void DetailLigne(const QString &id) override;
    void Nouveauindicatif();
    void Modifierindicatif();
    void Supprimerindicatif();
    void btnvaliderClick();
    void BtnannulerClick();
    void btnExportClick();
    void sfileChange();

protected:
    void retranslateUi() override;

private:
    IINDICATIF m_indicatif;
    QLineEdit *m_srcZone;
    QLineEdit *m_srcPays;
    QLineEdit *m_srcIndicatif;
    QToolButton *m_btn1;
    QToolButton *m_btn2;
    QToolButton *m_btn3;
    QToolButton *m_btn5;
    QToolButton *m_btn6;
    QToolButton *m_btnannuler;
    QLineEdit *m_edit1;
    QLabel *m_edit1Label;
    QLineEdit *m_edit2;
    QLabel *m_edit2Label;
    QLineEdit *m_edit3;
    QLabel *m_edit3Label;
    QLineEdit *m_edit4;
    QLabel *m_edit4Label;
    QLineEdit *m_edit5;
    QLabel *m_edit5Label;
    QCheckBox *m_chk2;
    QCheckBox *m_chk1;
    IFileEdit *m_sfile;
    QLabel *m_sfileLabel;
    QLabel *m_img1;
};

} // namespace quorvel
