#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace quorvel {

class ICLComboBox;

// The small dialog in which the operator picks existing groups to add the selected contacts
// to. The caller sets the prompt, shows it modally and reads ChosenIds() when it was accepted.
class TFChoiGroup : public QDialog
{
    Q_OBJECT

public:
    explicit TFChoiGroup(QWidget *parent = nullptr);

    void setPrompt(const QString &prompt);
    QString prompt() const;
    // The checked group ids joined by ",", set when the operator confirmed.
    const QString &ChosenIds() const { return m_chosenIds; }
    ICLComboBox *grpList() const { return m_grpList; }

public slots:
    // Fills grp_list with the live groups (no "Aucun" here).
    void FormCreate();
    // "&Valider": at least one group, then the confirmation question.
    void OkBtnClick();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QLabel *m_prompt;
    QLabel *m_label;
    ICLComboBox *m_grpList;
    QPushButton *m_okBtn;
    QPushButton *m_cancelBtn;
    QString m_chosenIds;
};

} // namespace quorvel
