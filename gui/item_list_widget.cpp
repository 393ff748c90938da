/*
 * Holds the item texts in TItemListModel, together with a parallel vector of the table rows they
 * came from, and shows them through TItemListWidget: a one-column table view with whole-row,
 * multi-row selection. Every change the widget makes goes through the model's Append, AppendItems,
 * SetText or Remove, and all four keep the two vectors the same length. Remove resets the model,
 * so the widget's Delete selects the surviving rows again itself. Selection and text changes reach
 * ItemsChanged through AnnounceChange. The clipboard and Delete keys become signals for the caller
 * instead of being handled here.
 */
#include "gui/item_list_widget.h"

#include "core/utf.h"
#include "gui/qt_convert.h"
#include "input/item_text_rules.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <numeric>

namespace plenquor {
namespace {

// A row shows no more of its text than a screen can: eliding a text of
// megabytes to the column's width would lay all of it out at every paint.
constexpr std::size_t kLongestShownText = 1000;

// A row shows its text on one line: each line break as a return arrow.
QString OneLine(const std::u16string& text) {
    // Example with a text of 1500 units: if unit 999, the last one that would be kept, is a high
    // surrogate, only the first 999 are kept, so no surrogate pair is split; the ellipsis then
    // marks the cut.
    std::u16string_view shown = text;
    const bool cut = shown.size() > kLongestShownText;
    if (cut) shown = shown.substr(0, kLongestShownText - (IsHighSurrogate(shown[kLongestShownText - 1]) ? 1 : 0));
    QString line = ToQString(shown);
    if (cut) line += QChar(u'\u2026');
    // "\r\n" is replaced before the lone breaks, so a Windows line break gives one arrow and not
    // two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" \u21B5 "));
    line.replace(QChar(u'\r'), QStringLiteral(" \u21B5 "));
    line.replace(QChar(u'\n'), QStringLiteral(" \u21B5 "));
    return line;
}

} // namespace

int TItemListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(FTexts.size());
}

QVariant TItemListModel::data(const QModelIndex& index, int role) const {
    // An invalid index or a row past the end gives an empty value rather than reading outside the
    // vector.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const std::u16string& text = FTexts[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return OneLine(text);
    // The user role gives the full text, neither cut nor folded onto one line.
    case Qt::UserRole: return ToQString(text);
    default: return {};
    }
}

std::vector<TListItem> TItemListModel::Items(std::size_t most) const {
    std::vector<TListItem> items;
    const std::size_t count = std::min(most, FTexts.size());
    items.reserve(count);
    // Texts and rows share their indices, so item i pairs text i with the row it came from, which
    // is empty for an item that is no table row.
    for (std::size_t i = 0; i < count; ++i) items.emplace_back(FTexts[i], FRows[i]);
    return items;
}

std::vector<std::u16string> TItemListModel::TableColumns() const {
    std::vector<std::u16string> columns;
    const std::vector<std::u16string>* last = nullptr;
    for (const TTableRow& row : FRows) {
        // The rows of one table share their header: each is looked at once.
        const std::vector<std::u16string>* header = row.Header().get();
        // Only a header equal to the one just seen is skipped. A table whose rows come back after
        // another table's rows is scanned again, and the find below still keeps each name once.
        // Empty names are never listed.
        if (header == nullptr || header == last) continue;
        last = header;
        for (const std::u16string& name : *header) {
            if (!name.empty() && std::find(columns.begin(), columns.end(), name) == columns.end()) {
                columns.push_back(name);
            }
        }
    }
    return columns;
}

void TItemListModel::Append(std::vector<std::u16string> texts) {
    if (texts.empty()) return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(texts.size()) - 1);
    FTexts.insert(FTexts.end(), std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()));
    // Plain texts have no table row: default rows keep FRows exactly as long as FTexts.
    FRows.resize(FTexts.size());
    endInsertRows();
}

void TItemListModel::AppendItems(std::vector<TListItem> items) {
    if (items.empty()) return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(items.size()) - 1);
    for (TListItem& item : items) {
        FTexts.push_back(std::move(item.text));
        FRows.push_back(std::move(item.row));
    }
    endInsertRows();
}

void TItemListModel::SetText(int row, std::u16string text) {
    FTexts[static_cast<std::size_t>(row)] = std::move(text);
    // Emits only dataChanged, which the widget turns into ItemsChanged; inserting rows does not
    // reach that signal.
    emit dataChanged(index(row), index(row));
}

void TItemListModel::Remove(const std::vector<int>& rows) {
    if (rows.empty()) return;
    // One reset rather than a removal per run of neighbouring rows: each
    // removal costs the view and its selection time in the number of rows,
    // which made a scattered selection quadratic.
    beginResetModel();
    // One pass that compacts in place. The rows must be ascending and each listed once, since
    // `next` only moves forward. Example: removing {1,3} from five rows moves rows 2 and 4 to 1
    // and 2, leaving three.
    std::size_t kept = 0;
    auto next = rows.begin();
    for (std::size_t row = 0; row < FTexts.size(); ++row) {
        if (next != rows.end() && static_cast<std::size_t>(*next) == row) {
            ++next;
            continue;
        }
        if (kept != row) {
            FTexts[kept] = std::move(FTexts[row]);
            FRows[kept] = std::move(FRows[row]);
        }
        ++kept;
    }
    FTexts.resize(kept);
    FRows.resize(kept);
    endResetModel();
}

TItemListWidget::TItemListWidget(QWidget* parent) : QTableView(parent) {
    setModel(&FModel);
    setObjectName(QStringLiteral("ListView1"));
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed row height of one text line plus a small margin, so no row has to be measured.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setShowGrid(true);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control instead of moving the selection.
    setTabKeyNavigation(false);
    // Selection changes and text changes go out as the same single signal.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TItemListWidget::AnnounceChange);
    connect(&FModel, &QAbstractItemModel::dataChanged, this, &TItemListWidget::AnnounceChange);
}

void TItemListWidget::AnnounceChange() { emit ItemsChanged(); }

std::vector<int> TItemListWidget::SelectedRows() const {
    // From the selection's ranges: the selection model's own list of rows
    // looks every row up in every range, quadratic in a scattered selection.
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
    }
    // Ranges may come in any order; sorting and dropping repeats give each row once, ascending.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::optional<int> TItemListWidget::CurrentItem() const {
    std::optional<int> lowest;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        // The lowest top of all ranges is the lowest selected row, found without listing any rows.
        if (!lowest || range.top() < *lowest) lowest = range.top();
    }
    return lowest;
}

void TItemListWidget::Append(std::vector<std::u16string> texts) { FModel.Append(std::move(texts)); }

void TItemListWidget::AppendItems(std::vector<TListItem> items) { FModel.AppendItems(std::move(items)); }

void TItemListWidget::SetText(int row, std::u16string text) { FModel.SetText(row, std::move(text)); }

void TItemListWidget::Delete(const std::vector<int>& rows) {
    if (rows.empty()) return;
    // Selected rows that stay, at their numbers after the deletion.
    std::vector<int> kept;
    auto deleted = rows.begin();
    // Both lists are ascending, so one forward-moving pointer into `rows` counts the deleted rows
    // below each selected one. Example: deleting {1,3} with {0,2,3,5} selected keeps 0, moves 2 to
    // 1, drops 3 and moves 5 to 3.
    for (const int row : SelectedRows()) {
        while (deleted != rows.end() && *deleted < row) ++deleted;
        if (deleted == rows.end() || *deleted != row) kept.push_back(row - static_cast<int>(deleted - rows.begin()));
    }
    {
        // The reset clears the selection without telling; the rows that
        // stay are selected again, and the handler then runs once for the
        // list as it now stands.
        const QSignalBlocker quiet(selectionModel());
        // Painting is held off so the emptied and reselected list is drawn only once.
        setUpdatesEnabled(false);
        FModel.Remove(rows);
        Select(kept);
        setUpdatesEnabled(true);
    }
    // This runs outside the blocker's scope, so the handler sees the list after both the removal
    // and the reselection.
    AnnounceChange();
}

void TItemListWidget::Select(const std::vector<int>& rows) {
    QItemSelection selection;
    // Each run of consecutive rows becomes one range: {1,2,3,7} gives 1 to 3, and 7 alone.
    for (auto start = rows.begin(); start != rows.end();) {
        auto end = start;
        while (std::next(end) != rows.end() && *std::next(end) == *end + 1) ++end;
        selection.select(FModel.index(*start), FModel.index(*end));
        start = std::next(end);
    }
    // ClearAndSelect drops whatever was selected before, so exactly these rows end up selected; an
    // empty list clears the selection.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TItemListWidget::DeleteAll() { Delete(AllRows()); }

void TItemListWidget::SelectOnly(int row) {
    // setCurrentIndex moves the focus mark as well as the selection; scrollTo then brings the row
    // into view.
    selectionModel()->setCurrentIndex(FModel.index(row), QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
    scrollTo(FModel.index(row));
}

void TItemListWidget::SelectAlso(int row) {
    selectionModel()->setCurrentIndex(FModel.index(row), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    scrollTo(FModel.index(row));
}

void TItemListWidget::mouseReleaseEvent(QMouseEvent* event) {
    // The view handles the release first, so a listener sees the selection as the click left it.
    QTableView::mouseReleaseEvent(event);
    emit Clicked();
}

void TItemListWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        emit DeletePressed();
    } else if (event->matches(QKeySequence::Cut)) {
        emit CutPressed();
    } else if (event->matches(QKeySequence::Copy)) {
        emit CopyPressed();
    } else if (event->matches(QKeySequence::Paste)) {
        emit PastePressed();
    } else {
        QTableView::keyPressEvent(event);
        return;
    }
    // Handled keys are accepted and never reach the view's own handling; every other key goes to
    // the base class.
    event->accept();
}

std::vector<int> TItemListWidget::AllRows() const {
    // All rows numbered from 0 in ascending order, which is the order Delete requires.
    std::vector<int> rows(static_cast<std::size_t>(Count()));
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

void TItemListWidget::CopySelected() {
    std::vector<std::u16string> texts;
    for (const int row : SelectedRows()) texts.push_back(Text(row));
    QGuiApplication::clipboard()->setText(ToQString(JoinCopiedItems(texts)));
}

void TItemListWidget::CutSelected() {
    // The rows are taken before the copy and come ascending from SelectedRows, as Delete needs
    // them.
    const std::vector<int> rows = SelectedRows();
    CopySelected();
    Delete(rows);
}

// PastedItems splits the clipboard text into items, which are appended as rows with empty table
// rows.
void TItemListWidget::PasteItems() { Append(PastedItems(ToU16String(QGuiApplication::clipboard()->text()))); }

} // namespace plenquor
