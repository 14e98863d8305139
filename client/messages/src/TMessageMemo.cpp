/*
 * Adds a line-number gutter and emoticon highlighting to the plain-text editor. The Gutter child
 * forwards its size hint and its painting back to the memo. The memo reserves room for it with a
 * left viewport margin, keeps it over that margin on resize, and scrolls or repaints it as the
 * editor reports updates. The highlighter belongs to the document and formats each emoticon match
 * in every text block.
 */
#include "TMessageMemo.h"

#include <QFontDatabase>
#include <QPainter>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlock>

namespace quorvel {

namespace {

class Gutter : public QWidget
{
public:
    explicit Gutter(TMessageMemo *memo)
        : QWidget(memo)
        , m_memo(memo)
    { }

    // Only the width is used, since resizeEvent sets the gutter's geometry itself.
    QSize sizeHint() const override { return { m_memo->gutterWidth(), 0 }; }

protected:
    void paintEvent(QPaintEvent *event) override { m_memo->paintGutter(event); }

private:
    TMessageMemo *m_memo;
};

class EmoticonHighlighter : public QSyntaxHighlighter
{
public:
    explicit EmoticonHighlighter(QTextDocument *document)
        : QSyntaxHighlighter(document)
        , m_pattern(QStringLiteral("[:;=8][-']?[()DPpOo\\]\\[|/\\\\*]"))
    {
        m_format.setFontWeight(QFont::Bold);
        m_format.setForeground(QColor(0, 128, 0));
    }

protected:
    void highlightBlock(const QString &text) override
    {
        // Each block is highlighted on its own, so an emoticon broken across two lines is not
        // matched.
        auto it = m_pattern.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()),
                m_format);
        }
    }

private:
    QRegularExpression m_pattern;
    QTextCharFormat m_format;
};

} // namespace

TMessageMemo::TMessageMemo(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_gutter(new Gutter(this))
{
    // The document owns the highlighter, so the memo keeps no pointer to it.
    new EmoticonHighlighter(document());
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Tab moves focus instead of inserting a tab character, so keyboard navigation through the
    // form keeps working.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateGutterWidth(); });
    connect(this, &QPlainTextEdit::updateRequest, this,
        [this](const QRect &rect, int dy) { updateGutter(rect, dy); });
    updateGutterWidth();
}

int TMessageMemo::gutterWidth() const
{
    // Counts the digits of the highest line number, with a floor of two. For example, 150 lines
    // need 3 digits, giving 8 pixels plus three widths of "9".
    int digits = 1;
    for (int n = qMax(1, blockCount()); n >= 10; n /= 10)
        ++digits;
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(2, digits);
}

void TMessageMemo::updateGutterWidth()
{
    setViewportMargins(gutterWidth(), 0, 0, 0);
}

void TMessageMemo::updateGutter(const QRect &rect, int dy)
{
    // A scroll moves the gutter's existing pixels; any other update repaints only the matching
    // strip. When the whole viewport is updated, the width is checked again.
    if (dy)
        m_gutter->scroll(0, dy);
    else
        m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        updateGutterWidth();
}

void TMessageMemo::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect r = contentsRect();
    // The gutter lies over the left viewport margin, in contents coordinates, and spans the full
    // height.
    m_gutter->setGeometry(QRect(r.left(), r.top(), gutterWidth(), r.height()));
}

void TMessageMemo::paintGutter(QPaintEvent *event)
{
    QPainter painter(m_gutter);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    // Walks from the first visible block, tracking each block's top and bottom in viewport
    // coordinates, until it passes the dirty rectangle. Numbers are 1-based and right-aligned 4
    // pixels from the edge.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + qRound(blockBoundingRect(block).height());
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top())
            painter.drawText(0, top, m_gutter->width() - 4, fontMetrics().height(), Qt::AlignRight,
                QString::number(block.blockNumber() + 1));
        block = block.next();
        top = bottom;
        bottom = top + qRound(blockBoundingRect(block).height());
    }
}

} // namespace quorvel
