#include "gui/item_list_widget.h"

#include "gui/qt_convert.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

namespace plenquor {
namespace {

// A row shows its text on one line: each line break as a return arrow.
QString OneLine(const std::u16string& text) {
    QString line = ToQString(text);
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" \u21B5 "));
    line.replace(QChar(u'\r'), QStringLiteral(" \u21B5 "));
    line.replace(QChar(u'\n'), QStringLiteral(" \u21B5 "));
    return line;
}

} // namespace

int TItemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FTexts.size());
}

QVariant TItemListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const std::u16string& text = FTexts[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return OneLine(text);
    case Qt::UserRole: return ToQString(text);
    default: return {};
    }
}

void TItemListModel::Append(std::vector<std::u16string> texts) {
    if (texts.empty()) return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(texts.size()) - 1);
    FTexts.insert(FTexts.end(), std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()));
    endInsertRows();
}

void TItemListModel::SetText(int row, std::u16string text) {
    FTexts[static_cast<std::size_t>(row)] = std::move(text);
    emit dataChanged(index(row), index(row));
}

void TItemListModel::Remove(const std::vector<int>& rows) {
    if (rows.empty()) return;
    // Runs of neighbouring rows go in one step, from the bottom up, so the
    // rows above keep their numbers.
    for (auto end = rows.rbegin(); end != rows.rend();) {
        auto start = end;
        while (std::next(start) != rows.rend() && *std::next(start) == *start - 1) ++start;
        beginRemoveRows({}, *start, *end);
        FTexts.erase(FTexts.begin() + *start, FTexts.begin() + *end + 1);
        endRemoveRows();
        end = std::next(start);
    }
}

void TItemListModel::Clear() {
    if (FTexts.empty()) return;
    beginRemoveRows({}, 0, rowCount() - 1);
    FTexts.clear();
    endRemoveRows();
}

TItemListWidget::TItemListWidget(QWidget* parent) : QTableView(parent) {
    setModel(&FModel);
    setObjectName(QStringLiteral("ListView1"));
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setShowGrid(true);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TItemListWidget::AnnounceChange);
    connect(&FModel, &QAbstractItemModel::dataChanged, this, &TItemListWidget::AnnounceChange);
}

void TItemListWidget::AnnounceChange() {
    if (FBound) emit ItemsChanged();
}

std::vector<int> TItemListWidget::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::optional<int> TItemListWidget::CurrentItem() const {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

void TItemListWidget::Append(std::vector<std::u16string> texts) { FModel.Append(std::move(texts)); }

void TItemListWidget::SetText(int row, std::u16string text) { FModel.SetText(row, std::move(text)); }

void TItemListWidget::Delete(const std::vector<int>& rows) { FModel.Remove(rows); }

void TItemListWidget::DeleteAll() { FModel.Clear(); }

void TItemListWidget::SelectOnly(int row) {
    selectionModel()->setCurrentIndex(FModel.index(row), QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
    scrollTo(FModel.index(row));
}

void TItemListWidget::SelectAlso(int row) {
    selectionModel()->setCurrentIndex(FModel.index(row), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    scrollTo(FModel.index(row));
}

void TItemListWidget::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    emit Clicked();
}

void TItemListWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        emit DeletePressed();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace plenquor
