#pragma once
// The item list (ListView1): the texts to make symbols of, one row each,
// several selectable at once. The current item is the selected one with
// the lowest index. Every change of an item's text or of the selection is
// announced by ItemsChanged; a QSignalBlocker on the list unbinds the
// change handler.
#include "input/list_item.h"

#include <QAbstractListModel>
#include <QTableView>

#include <optional>
#include <string>
#include <vector>

namespace plenquor {

class TItemListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const std::vector<std::u16string>& Texts() const { return FTexts; }
    // The first `most` items, each with the table row it came from, if any.
    std::vector<TListItem> Items(std::size_t most) const;
    // The names of the columns of the tables the items came from, each once,
    // in the order they first come.
    std::vector<std::u16string> TableColumns() const;
    void Append(std::vector<std::u16string> texts);
    void AppendItems(std::vector<TListItem> items);
    void SetText(int row, std::u16string text);
    // Removes the rows (ascending) in one step, however scattered: the views
    // start afresh, with nothing selected.
    void Remove(const std::vector<int>& rows);

private:
    std::vector<std::u16string> FTexts;
    std::vector<TTableRow> FRows;  // of the items; empty for an item that is no table row
};

class TItemListWidget : public QTableView {
    Q_OBJECT
public:
    explicit TItemListWidget(QWidget* parent = nullptr);

    int Count() const { return static_cast<int>(FModel.Texts().size()); }
    const std::u16string& Text(int row) const { return FModel.Texts()[static_cast<std::size_t>(row)]; }
    const std::vector<std::u16string>& Texts() const { return FModel.Texts(); }
    std::vector<TListItem> Items(std::size_t most = SIZE_MAX) const { return FModel.Items(most); }
    std::vector<std::u16string> TableColumns() const { return FModel.TableColumns(); }
    // The selected rows, ascending. Linear in the number of selected runs.
    std::vector<int> SelectedRows() const;
    // The selected item with the lowest index, or nothing.
    std::optional<int> CurrentItem() const;

    // Appends the texts in one step: the list repaints once.
    void Append(std::vector<std::u16string> texts);
    // Appends items that keep their table rows, in one step.
    void AppendItems(std::vector<TListItem> items);
    void SetText(int row, std::u16string text);
    // Deletes the rows (ascending) in one step: the list repaints once and,
    // while bound, the change handler runs once.
    void Delete(const std::vector<int>& rows);
    void DeleteAll();

    // Deselects all, then selects the row and gives it the focus mark.
    void SelectOnly(int row);
    // Selects the row too and gives it the focus mark; others stay selected.
    void SelectAlso(int row);

    // The Edit menu's clipboard commands: the selected items joined as one
    // text (Cut also deletes them), and the clipboard's text appended as
    // items, one per line.
    void CutSelected();
    void CopySelected();
    void PasteItems();

signals:
    // The text or the selection state of an item changed.
    void ItemsChanged();
    // Any click on the list.
    void Clicked();
    // Keys while the list has the focus: Delete, and the standard keys of
    // Cut, Copy and Paste, which run the program's commands rather than the
    // view's own copy of the shown text.
    void DeletePressed();
    void CutPressed();
    void CopyPressed();
    void PastePressed();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AnnounceChange();
    std::vector<int> AllRows() const;
    // Selects exactly these rows (ascending).
    void Select(const std::vector<int>& rows);

    TItemListModel FModel;
};

} // namespace plenquor
