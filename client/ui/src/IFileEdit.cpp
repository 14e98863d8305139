/*
 * A file-name field made of a line edit with a browse button beside it. The edit's text is the
 * file name, and every change, typed or set, is relayed as fileNameChanged. The button opens an
 * open-file dialog with m_caption and m_filter, starting in the folder of the current name, and
 * writes the chosen path back into the edit.
 */
#include "client_ui/IFileEdit.h"

#include "dialogs/Dialogs.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace quorvel {

IFileEdit::IFileEdit(QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_browse(new QToolButton(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_browse);
    m_edit->setClearButtonEnabled(true);
    // The edit is at least about 30 average characters wide.
    m_edit->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
    QIcon icon = QIcon::fromTheme(QStringLiteral("document-open"));
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    m_browse->setIcon(icon);
    m_browse->setToolTip(tr("Parcourir..."));
    // Focusing the widget focuses the line edit.
    setFocusProxy(m_edit);
    connect(m_browse, &QToolButton::clicked, this, &IFileEdit::browse);
    connect(m_edit, &QLineEdit::textChanged, this, &IFileEdit::fileNameChanged);
}

void IFileEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_browse->setToolTip(tr("Parcourir..."));
    QWidget::changeEvent(event);
}

QString IFileEdit::FileName() const
{
    return m_edit->text();
}

void IFileEdit::SetFileName(const QString &fileName)
{
    m_edit->setText(fileName);
}

void IFileEdit::browse()
{
    // The dialog starts in the current file's folder, or with no folder when the field is empty.
    const QString folder = FileName().isEmpty() ? QString() : QFileInfo(FileName()).absolutePath();
    const QString chosen = Dialogs::getOpenFileName(this, m_caption, folder, m_filter);
    // A cancelled dialog leaves the name unchanged.
    if (!chosen.isEmpty())
        SetFileName(chosen);
}

} // namespace quorvel
