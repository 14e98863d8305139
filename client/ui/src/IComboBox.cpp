#include "client_ui/IComboBox.h"

#include "TextUtils.h"

#include "client_data/IRecordSet.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace quorvel {

IComboBox::IComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    // Wide enough for its longest item whenever the items change: no clipped labels.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void IComboBox::ClearItems()
{
    m_idItems.clear();
    m_id2Items.clear();
    m_completedIndex = -1;
    clear();
}

void IComboBox::AddItem(const QString &label, const QString &id)
{
    if (m_idItems.contains(id))
        return;
    m_idItems.append(id);
    m_id2Items.append(QStringLiteral("0"));
    // Adding items never selects one. Qt selects the first item added to an empty combo;
    // that passing selection is undone unseen, so no change handler runs for an item that
    // was never chosen.
    if (currentIndex() >= 0) {
        addItem(TextUtils::trimBlanks(label));
        return;
    }
    const QSignalBlocker quiet(this);
    addItem(TextUtils::trimBlanks(label));
    setCurrentIndex(-1);
}

void IComboBox::SelectId(const QString &id)
{
    if (id.isEmpty()) {
        setCurrentIndex(-1);
        return;
    }
    const qsizetype i = m_idItems.indexOf(id);
    if (i >= 0 && i < count())
        setCurrentIndex(int(i));
}

QString IComboBox::SelectedId() const
{
    const int i = currentIndex();
    if (i < 0 || i >= m_idItems.size())
        return QStringLiteral("0");
    return m_idItems.at(i);
}

int IComboBox::SelectedIdAsInteger() const
{
    bool ok = false;
    const int value = SelectedId().toInt(&ok);
    return ok ? value : 0;
}

void IComboBox::FillComboFromSql(const QString &statement)
{
    ClearItems();
    IRecordSet rs;
    rs.setSql(statement.toStdString());
    rs.open();
    AddItem(QStringLiteral(" "), QStringLiteral("0"));
    for (; !rs.eof(); rs.next())
        AddItem(QString::fromStdString(rs.fieldAsString(1)),
            QString::fromStdString(rs.fieldAsString(0)));
    rs.close();
}

bool IComboBox::event(QEvent *event)
{
    // An editable combo gets its line edit when it becomes editable: watch it for the keys
    // typed and the edits made, which the completion works from. (Its ChildAdded event comes
    // too early to tell it is a line edit.)
    if (QLineEdit *edit = lineEdit(); edit && edit != m_watchedEdit)
        watchLineEdit(edit);
    return QComboBox::event(event);
}

void IComboBox::watchLineEdit(QLineEdit *edit)
{
    m_watchedEdit = edit;
    // Qt's own inline completer would fight ours (and completes even when Complete is off).
    setCompleter(nullptr);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_completing)
            completeText(text);
    });
}

bool IComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit()) {
        if (event->type() == QEvent::KeyPress)
            noteKey(static_cast<QKeyEvent *>(event)->key());
        else if (event->type() == QEvent::FocusOut)
            selectCompletedItem();
    }
    return QComboBox::eventFilter(watched, event);
}

void IComboBox::keyPressEvent(QKeyEvent *event)
{
    noteKey(event->key());
    QComboBox::keyPressEvent(event);
}

void IComboBox::noteKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace:
        m_lastKey = 8;
        break;
    case Qt::Key_Delete:
        m_lastKey = 46;
        break;
    default:
        m_lastKey = quint16(qtKey & 0xffff);
        break;
    }
}

void IComboBox::completeText(const QString &typed)
{
    if (!m_complete || !isEditable() || !lineEdit())
        return;
    if (m_lastKey == 8 || m_lastKey == 46)
        return;
    if (typed.size() < m_minLengthComplete || count() == 0)
        return;
    const QString upper = typed.toUpper();
    int match = -1;
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).left(typed.size()).toUpper() == upper) {
            match = i;
            break;
        }
    }
    if (match < 0)
        return;
    QString completion = itemText(match).mid(typed.size());
    bool doComplete = true;
    if (m_onComplete)
        m_onComplete(this, m_lastKey, completion, doComplete);
    if (!doComplete)
        return;
    m_completing = true;
    const QString full = typed + completion;
    lineEdit()->setText(full);
    m_completedIndex = match;
    lineEdit()->setSelection(int(typed.size()), int(full.size() - typed.size()));
    m_completing = false;
}

void IComboBox::selectCompletedItem()
{
    if (m_completedIndex < 0 || m_completedIndex >= count())
        return;
    // Typing leaves the current item behind; "no item selected" is a text that is not the
    // current item's.
    const int current = currentIndex();
    const bool noneSelected
        = current < 0 || (lineEdit() && lineEdit()->text() != itemText(current));
    if (noneSelected)
        setCurrentIndex(m_completedIndex);
}

void IComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    emit entered();
}

void IComboBox::focusOutEvent(QFocusEvent *event)
{
    selectCompletedItem();
    QComboBox::focusOutEvent(event);
}

} // namespace quorvel
