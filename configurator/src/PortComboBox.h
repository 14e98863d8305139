#pragma once

#include <QComboBox>

// An editable combo box that says when its list is about to drop down, so that the list can
// be rebuilt from what is plugged in at that moment.
class PortComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit PortComboBox(QWidget *parent = nullptr);

    void showPopup() override;

signals:
    void popupAboutToShow();
};
