/*
 * Modal dialog for choosing one or more groups from a checkable list of the groups not marked
 * obsolete, followed by a confirmation. The caller sets the prompt, runs exec() and, on Accepted,
 * reads the ids that OkBtnClick stored. The list is filled once, at construction.
 */
#include "client_contacts/TFChoiGroup.h"

#include "client_ui/ICLComboBox.h"
#include "client_ui/IForm.h"
#include "dialogs/Dialogs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel {

TFChoiGroup::TFChoiGroup(QWidget *parent)
    : QDialog(parent)
    , m_prompt(new QLabel(this))
    , m_label(new QLabel(this))
    , m_grpList(new ICLComboBox(this))
    , m_okBtn(new QPushButton(this))
    , m_cancelBtn(new QPushButton(this))
{
    setObjectName(QStringLiteral("FChoiGroup"));
    m_prompt->setObjectName(QStringLiteral("lblPrompt"));
    m_prompt->setWordWrap(true);
    m_label->setObjectName(QStringLiteral("Label1"));
    // The label's mnemonic moves focus to the list.
    m_label->setBuddy(m_grpList);
    m_grpList->setObjectName(QStringLiteral("grp_list"));
    m_grpList->setMinimumWidth(260);
    m_okBtn->setObjectName(QStringLiteral("OkBtn"));
    // Enter in the dialog presses OK.
    m_okBtn->setDefault(true);
    m_cancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okBtn);
    buttons->addWidget(m_cancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_label);
    layout->addWidget(m_grpList);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(
        m_okBtn, &QPushButton::clicked, this, [this] { IForm::guard([this] { OkBtnClick(); }); });
    connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Texts are set before FormCreate runs. retranslateUi leaves the prompt alone, since the
    // caller supplies it.
    retranslateUi();
    IForm::guard([this] { FormCreate(); });
}

void TFChoiGroup::retranslateUi()
{
    setWindowTitle(tr("Choix d'un groupe"));
    m_label->setText(tr("Groupes"));
    // The accessible name copies the label's text, so it must follow setText.
    m_grpList->setAccessibleName(m_label->text());
    m_okBtn->setText(tr("&Valider"));
    m_cancelBtn->setText(tr("&Quitter"));
}

void TFChoiGroup::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TFChoiGroup::setPrompt(const QString &prompt)
{
    m_prompt->setText(prompt);
}

QString TFChoiGroup::prompt() const
{
    return m_prompt->text();
}

void TFChoiGroup::FormCreate()
{
    m_grpList->FillFromSql(QStringLiteral(
        "select grp_id, grp_nom from groups where grp_obsolete = 0 order by grp_nom "));
}

void TFChoiGroup::OkBtnClick()
{
    // An empty text means nothing is checked. The question below puts the prompt, the checked
    // labels and the confirmation each on its own line.
    const QString ids = m_grpList->CheckedIds();
    if (ids.isEmpty()) {
        Dialogs::warning(this, windowTitle(), tr("Sélectionnez au moins un groupe !"));
        return;
    }
    const QString question = prompt() + QStringLiteral("\r\n") + m_grpList->CheckedLabels()
        + QStringLiteral("\r\n") + tr("Etes-vous sûr ?");
    if (Dialogs::question(this, windowTitle(), question) == QMessageBox::Yes) {
        m_chosenIds = ids;
        accept();
    } else {
        // Answering no closes the whole dialog as rejected instead of returning to the list, and
        // m_chosenIds keeps its earlier value.
        reject();
    }
}

} // namespace quorvel
