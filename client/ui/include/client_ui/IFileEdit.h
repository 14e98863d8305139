#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace quorvel {

// A file name field with a browse button that opens the file dialog (through Dialogs).
class IFileEdit : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName NOTIFY fileNameChanged)

public:
    explicit IFileEdit(QWidget *parent = nullptr);

    QString FileName() const;
    void SetFileName(const QString &fileName);
    // The file dialog's filter, in Qt's form ("Classeurs (*.xlsx *.xls *.csv)").
    void setFilter(const QString &filter) { m_filter = filter; }
    void setDialogCaption(const QString &caption) { m_caption = caption; }

    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *browseButton() const { return m_browse; }

    // Opens the file dialog; a chosen file becomes the file name.
    void browse();

signals:
    void fileNameChanged(const QString &fileName);

protected:
    void changeEvent(QEvent *event) override;

private:
    QLineEdit *m_edit;
    QToolButton *m_browse;
    QString m_filter;
    QString m_caption;
};

} // namespace quorvel
