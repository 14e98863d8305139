#pragma once

#include "client_ui/IListForm.h"

#include <QColor>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace quorvel {

class IComboBox;
class IDateEdit;

// The campaign list: every campaign with its state, its counts and the share of its messages
// sent; suspend, resume, abandon, and the failed messages put back in the queue. Each refresh
// brings the sent counts up to date and marks the campaigns whose messages are all sent
// finished.
class TFListCampgne : public IListForm
{
    Q_OBJECT

public:
    // The grid's columns; the campaign id is the hidden last one.
    enum Column {
        ColName,
        ColMessage,
        ColState,
        ColTotal,
        ColSent,
        ColProgress,
        ColStart,
        ColEnd,
        ColId,
    };

    explicit TFListCampgne(QWidget *parent = nullptr);

    void FormCreate() override;
    void FormActivate() override;
    void FormClose(CloseAction &action) override;

    IAdvGrid *gcampgne() const { return grid(); }
    // The campaign id of a grid row; empty for none.
    QString campaignIdOfRow(int row) const;
    // The share of sent messages, 0 to 100, half-way values to the even integer.
    static int sentPercent(const QString &total, const QString &sent);

public slots:
    void mEncoursClick() override;
    void RempliCombo() override;
    void RafraichirContact();
    void gcampgneClick();
    void GestionBouttons(const QString &campaignId);
    void ExporterContact();
    void btnsupendreClick();
    void btnreprendreClick();
    void btnabondonnerClick();
    void RenvoyerSMSchous1Click();
    void gridClick() override;
    void gridDblClick() override;

protected:
    void retranslateUi() override;

private:
    // Runs a state change in one transaction when the campaign (locked) is in 'required'
    // state, then refreshes.
    void changeState(
        int required, int newState, const QString &outboxStatement, bool moveAbandoned);
    QString stateLabelsSql() const;

    QLineEdit *m_srcNom;
    QLabel *m_etatLabel;
    IComboBox *m_etatCampagne;
    QLabel *m_dateDebutLabel;
    IDateEdit *m_dateDebut;
    QLabel *m_dateFinLabel;
    IDateEdit *m_dateFin;
    QToolButton *m_btnexport;
    QToolButton *m_btnsupendre;
    QToolButton *m_btnreprendre;
    QToolButton *m_btnabondonner;
    QMenu *m_popup;
    QAction *m_renvoyer;
};

} // namespace quorvel
