/*
 * Binds a panel's controls to an IObject's values through integer tags stored as a widget
 * property; tags 1 to 99 name the value. ObjectToPanel walks the child controls, descending into
 * containers, and sets each bound one from the object. PanelToObject reads bound direct children
 * back, and ClearPanel resets them. SetControlValue and GetControlValue convert between a
 * control's state and the text form of a value, choosing the branch by the control's type.
 */
#include "client_ui/TagBinding.h"

#include "client_ui/ICLComboBox.h"
#include "client_ui/IComboBox.h"
#include "client_ui/IDateEdit.h"
#include "client_ui/IFileEdit.h"
#include "client_ui/IRadioGroup.h"

#include "client_data/IObject.h"
#include "client_data/TextValue.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <vector>

namespace quorvel {

namespace TagBinding {

int tag(const QWidget *control)
{
    // A null control, or one with no tag property, gives 0, which is never bound.
    return control ? control->property(TagProperty).toInt() : 0;
}

void setTag(QWidget *control, int tag)
{
    control->setProperty(TagProperty, tag);
}

} // namespace TagBinding

namespace {

bool isBound(const QWidget *control)
{
    const int t = TagBinding::tag(control);
    return t >= 1 && t <= 99;
}

// The panel's child controls in order (not its layouts, actions or pop-up windows).
std::vector<QWidget *> childControls(const QWidget *panel)
{
    std::vector<QWidget *> controls;
    for (QObject *child : panel->children()) {
        if (!child->isWidgetType())
            continue;
        auto *w = static_cast<QWidget *>(child);
        // Top-level windows parented to the panel, such as dialogs, are left out.
        if (!w->isWindow())
            controls.push_back(w);
    }
    return controls;
}

// Controls that hold a value themselves: their inner widgets are theirs, not the panel's.
bool isValueControl(const QWidget *w)
{
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const IFileEdit *>(w) || qobject_cast<const IRadioGroup *>(w)
        || qobject_cast<const QCheckBox *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w);
}

bool hasChildControls(const QWidget *w)
{
    return !childControls(w).empty();
}

QString std2q(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

void SetControlValue(QWidget *control, const QString &value)
{
    // The first branch whose cast succeeds wins, so the custom controls are tested before the
    // plain QComboBox.
    if (auto *clcombo = qobject_cast<ICLComboBox *>(control)) {
        const QString ids = value.isEmpty() ? QStringLiteral("0") : value;
        // Ids are ';'-separated and reading stops at the first empty piece: "4;9;" checks 4 and 9,
        // and an empty value checks id 0.
        for (const QString &id : ids.split(QLatin1Char(';'))) {
            if (id.isEmpty())
                break;
            clcombo->CheckId(id);
        }
    } else if (auto *fileEdit = qobject_cast<IFileEdit *>(control)) {
        fileEdit->SetFileName(value);
    } else if (auto *icombo = qobject_cast<IComboBox *>(control)) {
        icombo->SelectId(value.isEmpty() ? QStringLiteral("0") : value);
    } else if (auto *dateEdit = qobject_cast<IDateEdit *>(control)) {
        // An empty value or 30/12/1899 shows the empty mask instead of a date.
        if (value.isEmpty() || value == QLatin1String("30/12/1899"))
            dateEdit->setDateText(QString::fromLatin1(IDateEdit::EmptyMask));
        else
            dateEdit->setDateText(value);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // Editable combos take the text as typed; otherwise findText gives -1 for unknown text,
        // leaving nothing selected.
        if (combo->isEditable())
            combo->setEditText(value);
        else
            combo->setCurrentIndex(combo->findText(value));
    } else if (auto *radio = qobject_cast<IRadioGroup *>(control)) {
        // An empty value selects index 3, which SetItemIndex clamps to the last item.
        const QString number = value.isEmpty() ? QStringLiteral("3") : value;
        radio->SetItemIndex(int(TextValue::toInteger(number.toStdString())));
    } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
        // Only exactly "1" checks the box.
        check->setChecked(value == QLatin1String("1"));
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(value);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
        plain->setPlainText(value);
    } else if (auto *rich = qobject_cast<QTextEdit *>(control)) {
        rich->setPlainText(value);
    }
}

QString GetControlValue(const QWidget *control)
{
    if (auto *clcombo = qobject_cast<const ICLComboBox *>(control)) {
        QString ids;
        // Collects the ids of the checked items, each followed by ';': items 0 and 2 with ids 4
        // and 9 give "4;9;", the form SetControlValue reads.
        for (int i = 0; i < clcombo->count() && i < clcombo->IdItems().size(); ++i) {
            if (clcombo->isItemChecked(i))
                ids += clcombo->IdItems().at(i) + QLatin1Char(';');
        }
        return ids;
    }
    if (auto *fileEdit = qobject_cast<const IFileEdit *>(control))
        return fileEdit->FileName();
    if (auto *icombo = qobject_cast<const IComboBox *>(control))
        return icombo->SelectedId();
    // An empty date gives an empty string, not the mask.
    if (auto *dateEdit = qobject_cast<const IDateEdit *>(control))
        return dateEdit->isEmpty() ? QString() : dateEdit->dateText();
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    // Gives "-1" when no button is checked.
    if (auto *radio = qobject_cast<const IRadioGroup *>(control))
        return QString::number(radio->ItemIndex());
    if (auto *check = qobject_cast<const QCheckBox *>(control))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->toPlainText();
    if (auto *rich = qobject_cast<const QTextEdit *>(control))
        return rich->toPlainText();
    return QString();
}

void ObjectToPanel(QWidget *panel, const IObject &object)
{
    for (QWidget *control : childControls(panel)) {
        const int t = TagBinding::tag(control);
        // Descends into containers only: value controls own their inner widgets, and a control
        // tagged NoDescent keeps its children unbound.
        if (!isValueControl(control) && t != TagBinding::NoDescent && hasChildControls(control))
            ObjectToPanel(control, object);
        if (isBound(control))
            SetControlValue(control, std2q(object.GetValue(t)));
    }
}

void PanelToObject(QWidget *panel, IObject &object)
{
    for (QWidget *control : childControls(panel)) {
        // Only direct children are read back; nested panels are not visited here.
        if (isBound(control))
            object.SetValue(TagBinding::tag(control), GetControlValue(control).toStdString());
    }
}

void ClearPanel(QWidget *panel)
{
    const std::vector<QWidget *> controls = childControls(panel);
    // Controls are reset last to first; ICLComboBox controls are skipped and keep their checks.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        QWidget *control = *it;
        if (qobject_cast<ICLComboBox *>(control)) {
            continue;
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            // Selects the first item, or none when the combo is empty.
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
            check->setChecked(false);
        } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            edit->clear();
        }
    }
}

} // namespace quorvel
