#pragma once

#include <QFrame>
#include <QIcon>
#include <QMap>

class QButtonGroup;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace quorvel {

// The navigation bar at the left of the main window: groups with a title, each holding items
// with an icon and a text. Clicking an item emits itemClicked with the item's object name;
// the item of the view in front is shown checked.
class TNavBar : public QFrame
{
    Q_OBJECT

public:
    explicit TNavBar(QWidget *parent = nullptr);

    QLabel *addGroup(const QString &name, const QString &text);
    QToolButton *addItem(const QString &name, const QString &text, const QIcon &icon);
    void finish();

    void setText(const QString &name, const QString &text);
    QToolButton *item(const QString &name) const { return m_items.value(name); }
    QLabel *group(const QString &name) const { return m_groups.value(name); }
    QStringList itemNames() const { return m_order; }

    // Checks the named item (none for an unknown name).
    void setCurrentItem(const QString &name);
    QString currentItem() const;

    // The width that shows every text whole.
    int neededWidth() const;

signals:
    void itemClicked(const QString &name);

private:
    QVBoxLayout *m_layout;
    QButtonGroup *m_buttons;
    QMap<QString, QToolButton *> m_items;
    QMap<QString, QLabel *> m_groups;
    QStringList m_order;
};

} // namespace quorvel
