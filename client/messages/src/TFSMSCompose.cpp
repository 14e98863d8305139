/*
 * Builds the SMS compose window and turns its inputs into one campaign row plus one outbox row per
 * recipient. The constructor lays out the controls. It connects message edits and encoding changes
 * to Corps_messageChange, which refreshes the character and SMS counters, and FormCreate and
 * FormActivate fill the group list from the groups table. Sending in btnNouveauClick gathers
 * recipients from the typed numbers and the checked groups, asks for confirmation, reserves a
 * campaign id and inserts all rows in one insertObjects call while a progress bar advances.
 * m_running and setRunning lock the inputs during the insert, and the inputs are cleared whenever
 * the send handler leaves.
 */
#include "client_messages/TFSMSCompose.h"

#include "SmsCounter.h"
#include "TMessageMemo.h"
#include "client_common/LanguageTable.h"
#include "client_common/TCaptionPanel.h"
#include "client_ui/DateUtils.h"
#include "client_ui/ICLComboBox.h"
#include "client_ui/IDateEdit.h"
#include "client_ui/IRadioGroup.h"
#include "dialogs/Dialogs.h"

#include "client_data/IOUTBOX.h"
#include "client_data/IRecordSet.h"

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>
#include <QTime>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

namespace quorvel {

namespace {

// Creates an icon-only button on the bar, taking the theme icon when the theme has one and the
// style's standard pixmap otherwise; each click hands the handler to IForm::guard instead of
// calling it directly.
QToolButton *makeButton(QToolBar *bar, const QString &name, const QString &iconName,
    QStyle::StandardPixmap fallback, const std::function<void()> &handler)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(QIcon::fromTheme(iconName, bar->style()->standardIcon(fallback)));
    button->setFocusPolicy(Qt::StrongFocus);
    bar->addWidget(button);
    QObject::connect(button, &QToolButton::clicked, button, [handler] { IForm::guard(handler); });
    return button;
}

// Converts to the std::string the record set and the campaign and outbox setters take;
// QString::toStdString encodes as UTF-8.
std::string str(const QString &text)
{
    return text.toStdString();
}

} // namespace

TFSMSCompose::TFSMSCompose(QWidget *parent)
    : IForm(parent)
    , m_caption(new TCaptionPanel({}, this))
{
    setObjectName(QStringLiteral("FSMSCompose"));

    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("tlb1"));
    tools->setIconSize(QSize(24, 24));
    // btn7 sends through btnNouveauClick, and btnBtnannuler clears the inputs through
    // btnModifierClick.
    m_btn7 = makeButton(tools, QStringLiteral("btn7"), QStringLiteral("mail-send"),
        QStyle::SP_DialogApplyButton, [this] { btnNouveauClick(); });
    m_btnBtnannuler
        = makeButton(tools, QStringLiteral("btnBtnannuler"), QStringLiteral("dialog-cancel"),
            QStyle::SP_DialogCancelButton, [this] { btnModifierClick(); });

    auto *body = new QWidget(this);
    auto *form = new QFormLayout(body);
    // Adds a labelled row and returns the label, still without text until retranslateUi fills it;
    // the buddy lets the label's mnemonic move focus to the control.
    auto addRow = [&](const QString &labelName, QWidget *control) {
        auto *label = new QLabel(body);
        label->setObjectName(labelName);
        label->setBuddy(control);
        form->addRow(label, control);
        return label;
    };

    m_srcNum = new QLineEdit(body);
    m_srcNum->setObjectName(QStringLiteral("src_num"));
    m_srcNumLabel = addRow(QStringLiteral("src_num_label"), m_srcNum);
    m_srcGroupes = new ICLComboBox(body);
    m_srcGroupes->setObjectName(QStringLiteral("src_groupes"));
    m_srcGroupesLabel = addRow(QStringLiteral("src_groupes_label"), m_srcGroupes);
    // Never filled: single contacts are reached through their groups or typed numbers.
    m_srcContacts = new ICLComboBox(body);
    m_srcContacts->setObjectName(QStringLiteral("src_contacts"));
    // Built outside addRow, so this label and its combo are not in the form layout, yet
    // retranslateUi still gives them texts.
    m_srcContactsLabel = new QLabel(body);
    m_srcContactsLabel->setObjectName(QStringLiteral("src_contacts_label"));
    m_srcContacts->hide();
    m_srcContactsLabel->hide();
    m_campagneName = new QLineEdit(body);
    m_campagneName->setObjectName(QStringLiteral("CampagneName"));
    m_campagneName->setMaxLength(255);
    m_campagneNameLabel = addRow(QStringLiteral("CampagneName_label"), m_campagneName);

    auto *when = new QWidget(body);
    auto *whenLayout = new QHBoxLayout(when);
    whenLayout->setContentsMargins(0, 0, 0, 0);
    m_ordonnonceur = new IDateEdit(when);
    m_ordonnonceur->setObjectName(QStringLiteral("ordonnonceur"));
    m_cxTimeEdit1 = new QTimeEdit(when);
    m_cxTimeEdit1->setObjectName(QStringLiteral("cxTimeEdit1"));
    m_cxTimeEdit1->setDisplayFormat(QStringLiteral("HH:mm"));
    whenLayout->addWidget(m_ordonnonceur);
    whenLayout->addWidget(m_cxTimeEdit1);
    whenLayout->addStretch(1);
    m_ordonnonceurLabel = addRow(QStringLiteral("ordonnonceur_label"), when);
    // addRow buddied the label to the container widget; re-pointing it at the date edit makes the
    // mnemonic focus a control that takes input.
    m_ordonnonceurLabel->setBuddy(m_ordonnonceur);

    m_unicode = new IRadioGroup(body);
    m_unicode->setObjectName(QStringLiteral("unicode"));
    m_unicode->setItems({ tr("7 bits"), tr("8 bits"), tr("Unicode") });
    m_unicode->setColumns(3);
    // Starts on the first item, 7 bits, which matches m_encoding 0 and the value resetInputs
    // restores.
    m_unicode->SetItemIndex(0);
    form->addRow(m_unicode);

    m_corpsMessage = new TMessageMemo(body);
    m_corpsMessage->setObjectName(QStringLiteral("Corps_message"));
    m_corpsLabel = new QLabel(body);
    m_corpsLabel->setObjectName(QStringLiteral("Corps_message_label"));
    m_corpsLabel->setBuddy(m_corpsMessage);
    // The label and the memo each get a full-width row, so the memo spans the whole form instead
    // of sitting in the field column.
    form->addRow(m_corpsLabel);
    form->addRow(m_corpsMessage);

    auto *counters = new QWidget(body);
    auto *countersLayout = new QHBoxLayout(counters);
    countersLayout->setContentsMargins(0, 0, 0, 0);
    m_caracteres = new QLabel(counters);
    m_caracteres->setObjectName(QStringLiteral("caracteres"));
    m_sms = new QLabel(counters);
    m_sms->setObjectName(QStringLiteral("sms"));
    countersLayout->addWidget(m_caracteres);
    countersLayout->addSpacing(24);
    countersLayout->addWidget(m_sms);
    countersLayout->addStretch(1);
    form->addRow(counters);

    m_progression = new QProgressBar(body);
    m_progression->setObjectName(QStringLiteral("progression"));
    // Shown only while a send runs, through setRunning.
    m_progression->hide();
    form->addRow(m_progression);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(tools);
    layout->addWidget(body, 1);

    connect(m_corpsMessage, &QPlainTextEdit::textChanged, this, [this] { Corps_messageChange(); });
    // The counters follow the encoding: the gateway sends in the one chosen.
    connect(m_unicode, &IRadioGroup::itemIndexChanged, this, [this] { Corps_messageChange(); });
    connect(
        m_srcGroupes, &ICLComboBox::clickCheckBox, this, [this] { src_groupesClickCheckBox(); });

    retranslateUi();
    Corps_messageChange();
}

void TFSMSCompose::retranslateUi()
{
    // The window title and the caption panel are looked up as two separate source strings, the
    // panel's with a leading space.
    const QString caption
        = QCoreApplication::translate("quorvel::TFSMSCompose", "Composer SMS Message");
    setWindowTitle(caption);
    m_caption->setText(
        QCoreApplication::translate("quorvel::TFSMSCompose", " Composer SMS Message"));
    m_btn7->setToolTip(tr("Valider"));
    m_btn7->setAccessibleName(tr("Valider"));
    m_btnBtnannuler->setToolTip(tr("Annuler"));
    m_btnBtnannuler->setAccessibleName(tr("Annuler"));
    m_srcNumLabel->setText(tr("Numéro(s)"));
    m_srcNum->setToolTip(tr("Saisissez les numéros séparés par des points-virgule"));
    m_srcNum->setAccessibleName(m_srcNumLabel->text());
    m_srcGroupesLabel->setText(tr("Groupe(s)"));
    m_srcGroupes->setAccessibleName(m_srcGroupesLabel->text());
    m_srcContactsLabel->setText(tr("Contact(s)"));
    m_srcContacts->setAccessibleName(m_srcContactsLabel->text());
    m_campagneNameLabel->setText(tr("campagne"));
    m_campagneName->setAccessibleName(m_campagneNameLabel->text());
    m_ordonnonceurLabel->setText(tr("Planification :"));
    m_ordonnonceur->setAccessibleName(m_ordonnonceurLabel->text());
    m_cxTimeEdit1->setAccessibleName(tr("Heure d'envoi"));
    m_unicode->setTitle(tr("Encodage "));
    m_unicode->setAccessibleName(m_unicode->title());
    // Items are renamed by index instead of being replaced through setItems.
    m_unicode->setItemText(0, tr("7 bits"));
    m_unicode->setItemText(1, tr("8 bits"));
    m_unicode->setItemText(2, tr("Unicode"));
    m_corpsLabel->setText(tr("Message"));
    m_corpsMessage->setAccessibleName(m_corpsLabel->text());
    m_progression->setAccessibleName(tr("Progression"));
    // Recounts so the counter words follow the new language.
    Corps_messageChange();
}

void TFSMSCompose::changeEvent(QEvent *event)
{
    // Every text is rebuilt before the event reaches IForm.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    IForm::changeEvent(event);
}

void TFSMSCompose::FormCreate()
{
    IForm::FormCreate();
    // A new window starts on the 7-bit encoding, a fresh group list and a schedule set to the
    // present date and time.
    m_encoding = 0;
    RempliCombo();
    m_ordonnonceur->setDate(QDate::currentDate());
    m_cxTimeEdit1->setTime(QTime::currentTime());
}

void TFSMSCompose::FormActivate()
{
    IForm::FormActivate();
    // Every activation rebuilds the group list, so checks made before are gone.
    RempliCombo();
}

void TFSMSCompose::FormClose(CloseAction &action)
{
    IForm::FormClose(action);
}

// Rebuilds the group choices from groups with grp_obsolete = 0, sorted by name, each item showing
// grp_nom and keyed by grp_id. The no-group entry, keyed -1, is always appended last, so with no
// groups in the table the list holds only that entry.
void TFSMSCompose::RempliCombo()
{
    m_srcGroupes->ClearItems();
    IRecordSet rs;
    rs.setSql("select grp_id, grp_nom from groups where grp_obsolete = 0 order by grp_nom ");
    for (rs.open(); !rs.eof(); rs.next())
        m_srcGroupes->AddItem(QString::fromStdString(rs.fieldAsString(1)),
            QString::fromStdString(rs.fieldAsString(0)));
    rs.close();
    m_srcGroupes->AddItem(LanguageTable::current(LanguageTable::NoGroup), QStringLiteral("-1"));
}

void TFSMSCompose::src_groupesClickCheckBox()
{
    // Each checkbox click is handed to the combo's applyNoneRule.
    m_srcGroupes->applyNoneRule();
}

QString TFSMSCompose::messageText() const
{
    QString text = m_corpsMessage->toPlainText();
    // Line breaks become CRLF. The counters count each break as two characters, and the campaign
    // and outbox rows store it that way: "a\nb" becomes "a\r\nb", 4 characters.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void TFSMSCompose::Corps_messageChange()
{
    // With no button selected the index is negative, and the text is counted as 7 bits.
    const int index = m_unicode->ItemIndex() < 0 ? 0 : m_unicode->ItemIndex();
    const SmsCounter::Count c = SmsCounter::count(messageText(), index);
    // Zero characters shows a padded 0 with the singular word and "0 SMS". A single character goes
    // to the branch below, so 1 is shown with the plural word.
    if (c.characters <= 0) {
        m_caracteres->setText(
            QStringLiteral(" 0 ") + LanguageTable::current(LanguageTable::CharacterSingular));
        m_sms->setText(QStringLiteral("0 SMS"));
        return;
    }
    m_caracteres->setText(
        QString::number(c.characters) + LanguageTable::current(LanguageTable::CharacterPlural));
    m_sms->setText(QString::number(c.parts) + QStringLiteral(" SMS"));
}

// Splits on comma, semicolon, CR or LF, strips all whitespace from each piece and drops empty
// pieces. A " or ' opens a quoted run only when the piece so far is blank. Separators inside the
// run stay as text and the quotes are dropped. Example: "06 12,34"; 07 89 gives "0612,34" and
// "0789". An unclosed quote keeps the rest of the text in the last piece.
QStringList TFSMSCompose::splitNumbers(const QString &text)
{
    QStringList numbers;
    auto keep = [&numbers](QString piece) {
        piece.remove(QRegularExpression(QStringLiteral("\\s")));
        if (!piece.isEmpty())
            numbers << piece;
    };
    QString piece;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                piece += c;
        } else if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('\n')
            || c == QLatin1Char('\r')) {
            keep(piece);
            piece.clear();
        } else if ((c == QLatin1Char('"') || c == QLatin1Char('\'')) && piece.trimmed().isEmpty()) {
            quote = c;
        } else {
            piece += c;
        }
    }
    keep(piece);
    return numbers;
}

// Each comma-separated id goes through toLongLong, so non-numeric text becomes 0. The id is
// matched against ctc_groups_id wrapped in commas, so id 3 matches ",1,3," but not ",13,". The
// conditions are OR-ed, so a contact in two checked groups comes back once. An empty list yields 1
// = 2, which selects nothing. The third column is the operator's prefix, or the default prefix
// when the contact has no operator id.
QString TFSMSCompose::groupContactsSql(const QString &groupIds)
{
    QStringList conditions;
    for (const QString &id : groupIds.split(QLatin1Char(','), Qt::SkipEmptyParts))
        conditions << QStringLiteral(" concat(',' , c.ctc_groups_id , ',') like '%,")
                + QString::number(id.trimmed().toLongLong()) + QStringLiteral(",%' ");
    if (conditions.isEmpty())
        conditions << QStringLiteral(" 1 = 2 ");
    return QStringLiteral(
               "select c.ctc_id, c.ctc_tel, case when c.ctc_operateur_id is null "
               "then d.ind_indicatif else i.ind_indicatif end from contact c "
               "left join indicatif i on i.ind_id = c.ctc_operateur_id "
               "left join (select ind_indicatif from indicatif where ind_def = 1 limit 1) d "
               "on 1 = 1 where c.ctc_obsolete = 0 AND ( ")
        + conditions.join(QStringLiteral(" OR  ")) + QStringLiteral(" ) order by c.ctc_id");
}

// Typed numbers come first, with contact id "0" and no prefix added. Then each contact of the
// checked groups follows, with its ctc_id and its prefix joined to its trimmed phone. A typed
// number that also belongs to a checked group's contact is not merged with it.
std::vector<TFSMSCompose::Recipient> TFSMSCompose::recipients() const
{
    std::vector<Recipient> list;
    for (const QString &number : splitNumbers(m_srcNum->text()))
        list.push_back({ QStringLiteral("0"), number });
    const QString groups = m_srcGroupes->CheckedIds();
    // With no group checked the database is not queried.
    if (groups.isEmpty())
        return list;
    IRecordSet rs;
    rs.setSql(str(groupContactsSql(groups)));
    for (rs.open(); !rs.eof(); rs.next()) {
        QString prefix = QString::fromStdString(rs.fieldAsString(2));
        // An empty prefix, as when neither an operator prefix nor a default one is found, is
        // replaced by fallbackPrefix().
        if (prefix.isEmpty())
            prefix = fallbackPrefix();
        list.push_back({ QString::fromStdString(rs.fieldAsString(0)),
            prefix + QString::fromStdString(rs.fieldAsString(1)).trimmed() });
    }
    return list;
}

QString TFSMSCompose::scheduleText() const
{
    // The schedule is the date, a space, HH:mm and fixed seconds ":00", e.g. "dd/MM/yyyy
    // 14:30:00". If the date edit does not hold a valid date, today's date is used in dd/MM/yyyy.
    const QString day = IsValidDate(m_ordonnonceur)
        ? m_ordonnonceur->dateText()
        : QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    return day + QLatin1Char(' ') + m_cxTimeEdit1->time().toString(QStringLiteral("HH:mm"))
        + QStringLiteral(":00");
}

void TFSMSCompose::setRunning(bool running)
{
    // While running, both buttons and every input are disabled and the progress bar is shown, so
    // the cancel button cannot clear fields mid-insert. m_running is what turns away a second
    // send.
    m_running = running;
    for (QWidget *w :
        std::initializer_list<QWidget *> { m_btn7, m_btnBtnannuler, m_srcNum, m_srcGroupes,
            m_campagneName, m_ordonnonceur, m_cxTimeEdit1, m_unicode, m_corpsMessage })
        w->setEnabled(!running);
    m_progression->setVisible(running);
}

void TFSMSCompose::btnNouveauClick()
{
    // A call that arrives while a send runs does nothing, and its ResetAfter is never created.
    if (m_running)
        return;
    // Whatever happens (Yes, No or an error), the inputs are emptied afterwards.
    struct ResetAfter
    {
        TFSMSCompose *form;
        ~ResetAfter()
        {
            form->setRunning(false);
            form->resetInputs();
        }
    } resetAfter { this };

    // The encoding is fixed when the button is clicked, and its index 0, 1 or 2 is stored in every
    // outbox row.
    m_encoding = m_unicode->ItemIndex() < 0 ? 0 : m_unicode->ItemIndex();
    const std::vector<Recipient> list = recipients();
    // n counts recipients, not the SMS parts shown by the counter, and becomes CMP_TOTAL_SMS.
    const long long n = static_cast<long long>(list.size());
    const QString question = LanguageTable::current(LanguageTable::ConfirmSendHead)
        + QString::number(n) + LanguageTable::current(LanguageTable::ConfirmSendTail);
    // The question is asked even with 0 recipients, and Yes then inserts the campaign row alone.
    if (Dialogs::question(this, QStringLiteral("Quorvel"), question) != QMessageBox::Yes)
        return;

    setRunning(true);
    // The range is at least 1, so an empty send still has a non-empty range.
    m_progression->setRange(0, static_cast<int>(qMax(1LL, n)));
    m_progression->setValue(0);
    // Lets the window repaint with the bar shown before the database work starts, while user input
    // waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const std::string schedule = str(scheduleText());
    const std::string text = str(messageText());
    const std::string encoding = std::to_string(m_encoding);

    IRecordSet rs;
    // The campaign's id is taken first, so its default name is the id it really gets.
    const long long campaignId = rs.reserveIds("COMPAIGN", 1);
    const std::string cmpId = std::to_string(campaignId);
    // Example: a reserved id of 42 with an empty name field gives "Campagne N° 42"; the field is
    // filled first and then read back for CMP_NOM.
    if (m_campagneName->text().isEmpty())
        m_campagneName->setText(QStringLiteral("Campagne N° ") + QString::number(campaignId));

    // m_campaign is one member reused by every send, cleared before it is filled and again after
    // the insert.
    m_campaign.Clear();
    m_campaign.setCMP_ID(cmpId);
    m_campaign.setCMP_DATE_DEB(schedule);
    // A new campaign starts in state 1, which the language table labels as ongoing for campaigns,
    // with 0 sent.
    m_campaign.setCMP_ETAT("1");
    m_campaign.setCMP_SENT_SMS("0");
    m_campaign.setCMP_NOM(str(m_campagneName->text()));
    m_campaign.setCMP_MSG_DEFAULT(text);
    m_campaign.setCMP_TOTAL_SMS(std::to_string(n));

    // rows is sized once and never grows, so the pointers pushed into objects stay valid through
    // insertObjects. The campaign is pushed first, ahead of its messages.
    std::vector<IOUTBOX> rows(list.size());
    std::vector<IObject *> objects;
    objects.reserve(list.size() + 1);
    objects.push_back(&m_campaign);
    for (std::size_t i = 0; i < list.size(); ++i) {
        IOUTBOX &o = rows[i];
        o.setMSG_TEXT(text);
        o.setMSG_DATETIME(schedule);
        // Each message starts in state 1, the pending label in the language table's message
        // states.
        o.setMSG_ETAT("1");
        o.setMSG_CTC_ID(str(list[i].contactId));
        o.setMSG_CMP_ID(cmpId);
        o.setMSG_NUM_TEL(str(list[i].number));
        o.setMSG_UNICODE(encoding);
        objects.push_back(&o);
    }
    // The campaign row and all its messages commit together or not at all. Between statements
    // the window repaints; the operator's input waits, as the connection is in the transaction.
    rs.insertObjects(objects, [this](std::size_t inserted) {
        // The bar shows the reported count minus one, because the campaign row comes first in
        // objects. With 3 recipients there are 4 objects, and a report of 4 fills the bar at 3 of
        // 3.
        m_progression->setValue(static_cast<int>(inserted > 0 ? inserted - 1 : 0));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    m_campaign.Clear();
}

// Runs after every send attempt. It leaves the schedule as chosen, and clearing the memo recounts
// through textChanged.
void TFSMSCompose::resetInputs()
{
    m_srcNum->clear();
    m_campagneName->clear();
    m_srcGroupes->SetAllChecked(false);
    m_corpsMessage->clear();
    m_unicode->SetItemIndex(0);
    m_encoding = 0;
}

// The cancel action. Unlike resetInputs it puts the schedule back to now and leaves the encoding
// buttons as they are; the next send reads m_encoding from them again.
void TFSMSCompose::btnModifierClick()
{
    m_srcNum->clear();
    m_campagneName->clear();
    m_srcGroupes->SetAllChecked(false);
    m_corpsMessage->clear();
    m_ordonnonceur->setDate(QDate::currentDate());
    m_cxTimeEdit1->setTime(QTime::currentTime());
    m_encoding = 0;
}

} // namespace quorvel
