#pragma once

#include "client_common/LanguageTable.h"
#include "client_ui/IForm.h"

#include <QString>

#include <functional>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSplitter;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace quorvel {

class IAdvGrid;
class TCaptionPanel;

// The shape every list window shares, top to bottom: a caption panel; the command bar
// "CmdPanel" holding the tool bar "tlb1" with the refresh button "RefreshBtn"; the filter panel
// "FilterPanel" (its edits refresh on Enter; no layout manager: the main window lines up its
// label/edit pairs after a change of language); the grid panel "GridPnl" with one IAdvGrid;
// and, for the windows that edit records, the detail panel "DetailPanel" with the tool bar
// "tlb2" at its top. View mode and edit mode are switched by EnableModif only.
//
// A window derives from it and:
//   - in its constructor: IListForm(parent, withDetail); setObjectName(...); adds its commands
//     with addCommand(), its filters with addFilterEdit()/addFilterWidget(), names the grid
//     (grid()->setObjectName("gcontacts")) and sets its headers and ColsHide; puts its detail
//     controls on detailPanel() (directly, through detailLayout(), so the tag binding sees
//     them) and its "Valider"/"Annuler" buttons into tlb2() with addDetailCommand();
//   - overrides mEncoursClick(): builds its statement (filterClause() helps), fillGrid(sql),
//     then its own order of restoreCurrentRow(), showCount(), gridClick(), FormActivate();
//   - overrides DetailLigne(id) when it has a detail panel, RempliCombo() when it has combos,
//     clearDetail() when more than the tagged controls must be emptied;
//   - wires its delete command to deleteSelection(statement per id) and its export command to
//     exportGrid(prefix);
//   - sets its captions in retranslateUi() (setCaptions()), which runs again on a change of
//     language.
// Handlers reached from buttons and keys run through IForm::guard, so an error reaches the
// operator's error box; pgCommandesChange() swallows the errors of its refresh.
class IListForm : public IForm
{
    Q_OBJECT

public:
    explicit IListForm(QWidget *parent = nullptr, bool withDetail = true);
    ~IListForm() override;

    TCaptionPanel *captionPanel() const { return m_caption; }
    QWidget *cmdPanel() const { return m_cmdPanel; }
    QToolBar *tlb1() const { return m_tlb1; }
    QToolButton *refreshBtn() const { return m_refreshBtn; }
    QWidget *filterPanel() const { return m_filterPanel; }
    QWidget *gridPanel() const { return m_gridPanel; }
    IAdvGrid *grid() const { return m_grid; }
    // nullptr for a window without a detail panel (and then tlb2() too).
    QWidget *detailPanel() const { return m_detailPanel; }
    QVBoxLayout *detailLayout() const { return m_detailLayout; }
    QToolBar *tlb2() const { return m_tlb2; }
    QSplitter *bodySplitter() const { return m_body; }

    // The statement last built (by fillGrid).
    const QString &lastSql() const { return m_sql; }
    // The remembered grid row (1 for the first data row).
    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row) { m_currentRow = row; }
    bool editMode() const { return m_editMode; }

    // Number of records the grid holds (its empty placeholder row not counted).
    int recordCount() const;
    // The ID in the first column of a grid row; empty for none.
    QString idOfRow(int row) const;

    // A text filter clause: head + the text followed by "%" as a quoted literal, or between two
    // "%" when 'contains'; empty when the text is empty.
    static QString filterClause(const QString &head, const QString &text, bool contains = false);
    // Today's file name of an export: prefix + date stamp + the start-up extension.
    static QString exportFileName(const QString &prefix);

    // Lines up the filter panel's labels and controls left to right, each label as wide as its
    // text (after the texts change; the main window does the same after a change of language).
    void layoutFilterPanel();

public slots:
    // Builds the window's statement and fills the grid; errors reach the caller.
    virtual void mEncoursClick() = 0;
    // Refresh from RefreshBtn, F5 and Enter: clearDetailOnRefresh() empties the detail panel
    // first, then mEncoursClick with its errors ignored.
    virtual void pgCommandesChange();
    // Edit mode on: the detail panel and its controls enabled; grid, command bar and filters
    // disabled. Off: the reverse.
    virtual void EnableModif(bool on);
    // Refills the window's combos; nothing by default.
    virtual void RempliCombo();
    // Shows a record in the detail panel ("0": a new one); nothing by default.
    virtual void DetailLigne(const QString &id);
    // The grid click handler: a row holding an ID becomes the remembered row; with several rows
    // selected the detail panel is emptied and tlb2 disabled, otherwise DetailLigne(id).
    virtual void gridClick();
    // Double click / "modifier": edit mode when the current row holds an ID.
    virtual void gridDblClick();

public:
    // Asks the deletion question; on Yes runs statement(id) for the ID of every selected row
    // (one statement each, a failing one skipped); then pgCommandesChange (also after No).
    // Returns true when the operator answered Yes.
    bool deleteSelection(const std::function<QString(const QString &id)> &statement);
    // The save dialog with the export name; on a chosen file writes the grid as a workbook and
    // says "Fichier <path> crée !". A cancelled dialog does nothing. Errors reach the caller.
    void exportGrid(const QString &prefix);

protected:
    // --- Building the window ----------------------------------------------------------------
    void setCaptions(const QString &windowCaption, const QString &panelCaption);
    // A tool button in tlb1, before RefreshBtn unless 'afterRefresh'. iconName is a desktop
    // theme name; list-add, document-edit, edit-delete, view-refresh, x-office-spreadsheet,
    // document-import, document-open, dialog-ok, dialog-cancel, media-playback-pause,
    // media-playback-start, process-stop and mail-send fall back on the style's icons.
    QToolButton *addCommand(const QString &objectName, const QString &iconName,
        const std::function<void()> &handler, bool afterRefresh = false);
    // A tool button in tlb2.
    QToolButton *addDetailCommand(
        const QString &objectName, const QString &iconName, const std::function<void()> &handler);
    // A label ("<name>_label") and a line edit placed next in the filter panel; Enter refreshes.
    QLineEdit *addFilterEdit(const QString &objectName, int width = 110);
    // Places another control (and its label, if any) next in the filter panel.
    void addFilterWidget(QWidget *control, QLabel *label = nullptr, int width = -1);
    // Shows the button's caption under its icon, and its hint.
    static void setCommandText(QToolButton *button, const QString &text, const QString &hint);
    // The label/control rows of the detail panel, below tlb2; its controls are children of the
    // detail panel itself.
    QFormLayout *detailForm();
    // A row of detailForm(): a label named labelName (none when empty) and the control.
    QLabel *addDetailField(const QString &labelName, QWidget *control);
    // The label's text, which is also the control's accessible name.
    static void setFieldText(QLabel *label, QWidget *control, const QString &text);
    // The same for the label whose buddy the control is (filters, detail fields).
    static void setFieldText(QWidget *control, const QString &text);
    static QLabel *labelOf(const QWidget *control);

    // Windows whose refresh button empties the detail panel first.
    void setClearDetailOnRefresh(bool on) { m_clearDetailOnRefresh = on; }

    // --- The refresh steps ------------------------------------------------------------------
    // Puts the statement into the window's grid, fills it and releases the query; the
    // statement becomes lastSql().
    void fillGrid(const QString &sql);
    // The same for another grid of the window (a detail list).
    static void fillGrid(IAdvGrid *grid, const QString &sql);
    // The remembered row (1 when beyond the last) made current and selected.
    void restoreCurrentRow();
    // The status-bar count of the records: LanguageTable::countText of recordCount().
    void showCount(LanguageTable::Row singular, LanguageTable::Row plural);

    // Empties the tagged controls of the detail panel.
    virtual void clearDetail();
    // Sets the captions, hints and headers; runs at construction and on a change of language.
    virtual void retranslateUi();

    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *placeInFilterPanel(QWidget *control, QLabel *label, int width);

    TCaptionPanel *m_caption;
    QWidget *m_cmdPanel;
    QToolBar *m_tlb1;
    QToolButton *m_refreshBtn;
    QWidget *m_filterPanel;
    QSplitter *m_body;
    QWidget *m_gridPanel;
    IAdvGrid *m_grid;
    QWidget *m_detailPanel = nullptr;
    QVBoxLayout *m_detailLayout = nullptr;
    QToolBar *m_tlb2 = nullptr;
    QFormLayout *m_detailForm = nullptr;
    QString m_sql;
    int m_currentRow = 1;
    bool m_editMode = false;
    bool m_clearDetailOnRefresh = false;
    bool m_filterLaidOut = false;
    // The filter panel's controls in order, each with its label (or none) and fixed width.
    struct FilterItem
    {
        QLabel *label;
        QWidget *control;
        int width;
    };
    QList<FilterItem> m_filterItems;
};

} // namespace quorvel
