#pragma once

#include <QString>

class QWidget;

namespace quorvel {

class IObject;

// Moves values between a panel's controls and a row object by tag. A control whose tag is
// 1..99 shows the row object's value at that column position; tag 0 and tags of 100 and more
// take no part, and a container tagged 19999 is not descended into. The tag is the widget
// property "tag" (an int).
//
// Controls and their values: ICLComboBox the checked ids each followed by ";" (3;7;),
// IFileEdit the file name, IComboBox the selected id, IDateEdit "dd/mm/yyyy" (empty when
// empty), other QComboBox the text, IRadioGroup the item index, QCheckBox "1"/"0", QLineEdit,
// QPlainTextEdit and QTextEdit the (plain) text; any other control: nothing.
namespace TagBinding {

constexpr const char *TagProperty = "tag";
constexpr int NoDescent = 19999;

int tag(const QWidget *control);
void setTag(QWidget *control, int tag);

} // namespace TagBinding

// Shows the object in the panel: every tagged control of the panel and of its containers.
void ObjectToPanel(QWidget *panel, const IObject &object);
// Copies the values of the panel's own tagged controls (not those inside nested containers)
// into the object.
void PanelToObject(QWidget *panel, IObject &object);
// Empties the panel's own edits, selects the first item of its combos, unchecks its check
// boxes; other controls keep their value.
void ClearPanel(QWidget *panel);
// Writes a value into a control according to its class. A radio group given a text that is
// no number raises ConversionError.
void SetControlValue(QWidget *control, const QString &value);
QString GetControlValue(const QWidget *control);

} // namespace quorvel
