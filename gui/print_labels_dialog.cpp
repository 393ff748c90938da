/*
 * Lets the user lay a list's items out on a label sheet, then save the sheets as a PDF or print
 * them. FChosenSheet, the spin boxes, the caption controls and the check boxes make up the
 * TLabelPrintChoice that Choice reads. Any change to them runs Refresh, which checks the choice
 * through Request, caps the first label and draws the first page as the preview. SaveAsPdf and
 * Print both place every item through PlaceAll, under a progress dialog that can cancel, and
 * report failures with ShowOutcome.
 */
#include "gui/print_labels_dialog.h"

#include "core/errors.h"
#include "gui/form_dialogs_box.h"
#include "gui/label_sheet_printing.h"
#include "gui/problem_label.h"
#include "gui/qt_convert.h"
#include "labels/label_products.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace plenquor {
namespace {

const QString kTitle = QStringLiteral("Print Labels");

// A list laid quicker than this shows no progress.
constexpr int kProgressDelayMs = 500;

// The most failed items a warning lists; the rest are counted.
constexpr std::size_t kProblemsShown = 10;

// Caption choices in the order the combo box lists them; each item carries its kind as data, so
// Choice reads the kind rather than the row.
struct TCaptionEntry {
    TLabelCaptionKind kind;
    const char* caption;
};
constexpr TCaptionEntry kCaptionEntries[] = {
    {TLabelCaptionKind::kNone, "None"},
    {TLabelCaptionKind::kText, "The item's text"},
    {TLabelCaptionKind::kName, "The item's file name"},
    {TLabelCaptionKind::kLines, "These lines:"},
};

// Example: a stored value of 0 opens at 1, and one above most opens at most.
QSpinBox* SpinBox(QWidget* parent, const char* name, int most, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(1, most);
    box->setValue(std::clamp(value, 1, most));
    return box;
}

// Example: 25 items, 1 page and 30 per sheet give "25 items on 1 page of 30 labels".
QString PagesText(int pages, std::size_t items, int perSheet) {
    return QStringLiteral("%1 %2 on %3 %4 of %5 labels")
        .arg(items)
        .arg(items == 1 ? QStringLiteral("item") : QStringLiteral("items"))
        .arg(pages)
        .arg(pages == 1 ? QStringLiteral("page") : QStringLiteral("pages"))
        .arg(perSheet);
}

} // namespace

TPrintLabelsDialog::TPrintLabelsDialog(const TLabelPrintChoice& proposed, TLabelSheetSource source,
                                       const TLabelCatalogue& catalogue, TFormDialogs& dialogs, QWidget* parent)
    : QDialog(parent), FSource(std::move(source)), FCatalogue(catalogue), FDialogs(dialogs),
      FChosenSheet(proposed.sheet) {
    setObjectName(QStringLiteral("PrintLabelsDialog"));
    setWindowTitle(kTitle);

    SearchBox = new QLineEdit(this);
    SearchBox->setObjectName(QStringLiteral("SearchBox"));
    SearchBox->setPlaceholderText(QStringLiteral("Find a product: L7160, Avery 5160, round..."));
    SearchBox->setClearButtonEnabled(true);
    SheetList = new QListWidget(this);
    SheetList->setObjectName(QStringLiteral("SheetList"));
    SheetList->setMinimumWidth(340);
    ColumnsBox = SpinBox(this, "ColumnsBox", kMaxGridSide, proposed.columns);
    RowsBox = SpinBox(this, "RowsBox", kMaxGridSide, proposed.rows);
    auto* grid = new QHBoxLayout;
    grid->addWidget(new QLabel(QStringLiteral("Plain paper: labels across"), this));
    grid->addWidget(ColumnsBox);
    grid->addWidget(new QLabel(QStringLiteral("down"), this));
    grid->addWidget(RowsBox);
    grid->addStretch(1);
    auto* sheets = new QVBoxLayout;
    sheets->addWidget(new QLabel(QStringLiteral("Label product:"), this));
    sheets->addWidget(SearchBox);
    sheets->addWidget(SheetList, 1);
    sheets->addLayout(grid);

    CaptionBox = new QComboBox(this);
    CaptionBox->setObjectName(QStringLiteral("CaptionBox"));
    for (const TCaptionEntry& entry : kCaptionEntries) {
        CaptionBox->addItem(QString::fromLatin1(entry.caption), static_cast<int>(entry.kind));
    }
    // A caption kind not in the list makes findData return −1, and the box falls back to its first
    // row, None.
    CaptionBox->setCurrentIndex(std::max(0, CaptionBox->findData(static_cast<int>(proposed.caption))));
    CaptionLinesEdit = new QPlainTextEdit(ToQString(proposed.captionLines), this);
    CaptionLinesEdit->setObjectName(QStringLiteral("CaptionLinesEdit"));
    CaptionLinesEdit->setPlaceholderText(QStringLiteral("<column:name>\n<column:price>"));
    // Four lines of text plus 10 pixels, whatever the font.
    CaptionLinesEdit->setFixedHeight(CaptionLinesEdit->fontMetrics().lineSpacing() * 4 + 10);
    CaptionLinesEdit->setToolTip(QStringLiteral("Up to three lines of keywords, as in file names: <text>, <number>, "
                                                "<column:NAME> ..."));
    // This first upper bound allows any grid up to the largest; Refresh lowers it to the number of
    // labels on the chosen sheet.
    FirstBox = SpinBox(this, "FirstBox", kMaxGridSide * kMaxGridSide, proposed.firstLabel);
    CopiesBox = SpinBox(this, "CopiesBox", kMaxCopies, proposed.copies);
    CropMarksBox = new QCheckBox(QStringLiteral("Crop marks in the margins"), this);
    CropMarksBox->setObjectName(QStringLiteral("CropMarksBox"));
    CropMarksBox->setChecked(proposed.cropMarks);
    OutlinesBox = new QCheckBox(QStringLiteral("Outlines of the labels, for a test print"), this);
    OutlinesBox->setObjectName(QStringLiteral("OutlinesBox"));
    OutlinesBox->setChecked(proposed.outlines);
    auto* options = new QFormLayout;
    options->addRow(QStringLiteral("Caption:"), CaptionBox);
    options->addRow(QString(), CaptionLinesEdit);
    options->addRow(QStringLiteral("Start at label:"), FirstBox);
    options->addRow(QStringLiteral("Labels of each item:"), CopiesBox);
    options->addRow(QString(), CropMarksBox);
    options->addRow(QString(), OutlinesBox);

    PreviewLabel = new QLabel(this);
    PreviewLabel->setObjectName(QStringLiteral("PreviewLabel"));
    PreviewLabel->setFixedWidth(kPreviewWidth + 4);
    PreviewLabel->setMinimumHeight(kPreviewWidth * 3 / 2);
    PreviewLabel->setAlignment(Qt::AlignCenter);
    // The page stands out white on grey, as in a print preview.
    PreviewLabel->setStyleSheet(QStringLiteral("background: #8a8a8a; color: white"));
    PagesLabel = new QLabel(this);
    PagesLabel->setObjectName(QStringLiteral("PagesLabel"));
    PagesLabel->setAlignment(Qt::AlignHCenter);
    auto* preview = new QVBoxLayout;
    preview->addWidget(PreviewLabel, 1);
    preview->addWidget(PagesLabel);
    auto* middle = new QVBoxLayout;
    middle->addLayout(options);
    middle->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(sheets, 3);
    columns->addLayout(middle, 3);
    columns->addLayout(preview, 0);

    ProblemLabel = MakeProblemLabel(this);

    auto* buttons = new QDialogButtonBox(this);
    SaveButton = buttons->addButton(QStringLiteral("Save as PDF..."), QDialogButtonBox::ActionRole);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    PrintButton = buttons->addButton(QStringLiteral("Print..."), QDialogButtonBox::ActionRole);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    PrintButton->setDefault(true);
    CloseButton = buttons->addButton(QDialogButtonBox::Close);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // The Close button has the reject role, so both it and Escape end the dialog through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(SaveButton, &QPushButton::clicked, this, &TPrintLabelsDialog::SaveClicked);
    connect(PrintButton, &QPushButton::clicked, this, &TPrintLabelsDialog::PrintClicked);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(ProblemLabel);
    layout->addWidget(buttons);

    // The list and the preview are filled once here, and the connections come after, so from now
    // on only changes to the controls run Refresh.
    FillSheetList();
    Refresh();
    connect(SearchBox, &QLineEdit::textChanged, this, &TPrintLabelsDialog::FillSheetList);
    // A null item changes nothing, and FChosenSheet keeps the sheet chosen before.
    connect(SheetList, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item == nullptr) return;
        FChosenSheet = item->data(Qt::UserRole).toString().toStdString();
        Refresh();
    });
    for (QSpinBox* box : {ColumnsBox, RowsBox, FirstBox, CopiesBox}) {
        connect(box, &QSpinBox::valueChanged, this, &TPrintLabelsDialog::Refresh);
    }
    connect(CaptionBox, &QComboBox::currentIndexChanged, this, &TPrintLabelsDialog::Refresh);
    connect(CaptionLinesEdit, &QPlainTextEdit::textChanged, this, &TPrintLabelsDialog::Refresh);
    for (QCheckBox* box : {CropMarksBox, OutlinesBox}) connect(box, &QCheckBox::toggled, this, &TPrintLabelsDialog::Refresh);
}

// The sheet comes from FChosenSheet, not from the list's current row, so a sheet hidden by the
// search stays the one used.
TLabelPrintChoice TPrintLabelsDialog::Choice() const {
    TLabelPrintChoice choice;
    choice.sheet = FChosenSheet;
    choice.columns = ColumnsBox->value();
    choice.rows = RowsBox->value();
    choice.caption = static_cast<TLabelCaptionKind>(CaptionBox->currentData().toInt());
    choice.captionLines = ToU16String(CaptionLinesEdit->toPlainText());
    choice.firstLabel = FirstBox->value();
    choice.copies = CopiesBox->value();
    choice.cropMarks = CropMarksBox->isChecked();
    choice.outlines = OutlinesBox->isChecked();
    return choice;
}

void TPrintLabelsDialog::FillSheetList() {
    // Blocked so that clearing and re-selecting fire no currentItemChanged: FChosenSheet is not
    // overwritten and Refresh does not run on each rebuild. When the chosen sheet is not among the
    // matches, no row is current.
    const QSignalBlocker quiet(SheetList);
    SheetList->clear();
    for (const TLabelSheetEntry& entry : LabelSheetEntries(FCatalogue, SearchBox->text().toStdString())) {
        auto* item = new QListWidgetItem(Utf8ToQString(entry.name) + QStringLiteral("  \u2013  ") +
                                             Utf8ToQString(entry.description),
                                         SheetList);
        // The bare name is kept as item data, since the shown text also carries the description.
        item->setData(Qt::UserRole, Utf8ToQString(entry.name));
        if (entry.name == FChosenSheet) SheetList->setCurrentItem(item);
    }
    if (SheetList->currentItem() != nullptr) SheetList->scrollToItem(SheetList->currentItem());
}

// Every check made on the choice surfaces here: an Error's message appears in ProblemLabel and the
// result is empty, while a valid request hides the label again. Other exception types pass
// through.
std::optional<TLabelSheetRequest> TPrintLabelsDialog::Request() {
    try {
        TLabelSheetRequest request = LabelPrintRequest(Choice(), FCatalogue, FSource.look, FSource.fileNameTemplate);
        ProblemLabel->hide();
        return request;
    } catch (const Error& error) {
        ProblemLabel->setText(QString::fromUtf8(error.what()));
        ProblemLabel->show();
        return std::nullopt;
    }
}

void TPrintLabelsDialog::Refresh() {
    const TLabelPrintChoice choice = Choice();
    // Columns and rows apply only to a sheet that FindPaper knows as plain paper; for other
    // products they are greyed.
    const bool paper = FindPaper(choice.sheet) != nullptr;
    ColumnsBox->setEnabled(paper);
    RowsBox->setEnabled(paper);
    CaptionLinesEdit->setEnabled(choice.caption == TLabelCaptionKind::kLines);
    try {
        const int perSheet = LabelPrintLayout(choice, FCatalogue).LabelsPerSheet();
        // The blocker stops a lowered maximum from running Refresh again when it clamps the value.
        // Request below reads Choice afresh and so sees the clamped value: a first label of 40 on
        // a 30-label sheet becomes 30. When the layout throws, the maximum stays as it was.
        const QSignalBlocker quiet(FirstBox);
        FirstBox->setMaximum(perSheet);
    } catch (const Error&) {
        // Request() says so below.
    }
    const std::optional<TLabelSheetRequest> request = Request();
    // With an empty list the preview is still drawn, but nothing can be saved or printed.
    const bool ready = request && !FSource.items.empty();
    SaveButton->setEnabled(ready);
    PrintButton->setEnabled(ready);
    if (!request) {
        PreviewLabel->clear();
        PagesLabel->clear();
        return;
    }
    try {
        // The first page is made as a PDF in memory and rasterised at kPreviewWidth, through the
        // same sheet maker the saved file uses; a failure shows its message in place of the
        // picture.
        const std::string pdf = FirstPagePdf(*request);
        PreviewLabel->setPixmap(QPixmap::fromImage(DrawPdfPage(pdf, 0, kPreviewWidth)));
    } catch (const Error& error) {
        PreviewLabel->setText(QString::fromUtf8(error.what()));
    }
    PagesLabel->setText(FSource.items.empty()
                            ? QStringLiteral("The list has no items.")
                            : PagesText(LabelSheetPages(*request, FSource.items.size()), FSource.items.size(),
                                        request->layout.LabelsPerSheet()));
}

// Places only the items that ItemsOnFirstPage allows, so the preview costs one page however long
// the list is; Finish completes the PDF before its bytes are taken.
std::string TPrintLabelsDialog::FirstPagePdf(const TLabelSheetRequest& request) const {
    TByteString pdf("labels.pdf");
    TLabelSheetMaker maker(pdf, request);
    PlaceLabels(maker, FSource.items, ItemsOnFirstPage(request));
    maker.Finish();
    return pdf.Take();
}

std::optional<TLabelPrintOutcome> TPrintLabelsDialog::PlaceAll(TLabelSheetMaker& maker) {
    // QProgressDialog counts in int, so both the maximum and each value are capped at INT_MAX.
    QProgressDialog progress(QStringLiteral("Laying the labels..."), QStringLiteral("Cancel"), 0,
                             static_cast<int>(std::min<std::size_t>(FSource.items.size(), INT_MAX)), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelayMs);
    // The callback returns false once Cancel is pressed, which stops the placing; both callers
    // take an empty result as a cancel.
    return PlaceLabels(maker, FSource.items, FSource.items.size(), [&](std::size_t placed) {
        progress.setValue(static_cast<int>(std::min<std::size_t>(placed, INT_MAX)));
        return !progress.wasCanceled();
    });
}

bool TPrintLabelsDialog::SaveAsPdf(const QString& file) {
    // Request runs again, so a choice that has become invalid since the last Refresh is caught and
    // shown before any file is touched.
    const std::optional<TLabelSheetRequest> request = Request();
    if (!request) return false;
    try {
        TLabelSheetMaker maker(ToPath(file), *request);
        const std::optional<TLabelPrintOutcome> outcome = PlaceAll(maker);
        // Cancelled: nothing is written, the file there is left as it was.
        if (!outcome) return false;
        // Commit comes only after every item has been placed.
        maker.Commit();
        ShowOutcome(*outcome);
        return true;
    } catch (const Error& error) {
        FDialogs.ShowWarning(this, kTitle, QString::fromUtf8(error.what()));
        return false;
    }
}

bool TPrintLabelsDialog::Print(QPrinter& printer) {
    const std::optional<TLabelSheetRequest> request = Request();
    if (!request) return false;
    try {
        // The whole job is made as a PDF in memory first, so a cancel while placing sends nothing
        // to the printer.
        TByteString pdf("labels.pdf");
        TLabelSheetMaker maker(pdf, *request);
        const std::optional<TLabelPrintOutcome> outcome = PlaceAll(maker);
        if (!outcome) return false;
        maker.Finish();
        PrintPdfPages(pdf.bytes(), printer);
        ShowOutcome(*outcome);
        return true;
    } catch (const Error& error) {
        FDialogs.ShowWarning(this, kTitle, QString::fromUtf8(error.what()));
        return false;
    }
}

void TPrintLabelsDialog::SaveClicked() {
    const QString file = FDialogs.SavePdfFile(this);
    if (!file.isEmpty()) SaveAsPdf(file);
}

void TPrintLabelsDialog::PrintClicked() {
    const std::optional<TLabelSheetRequest> request = Request();
    if (!request) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(kTitle);
    // Full-page mode puts the origin at the paper's corner rather than at the printable area's.
    // The page size in millimetres comes from the layout, and FuzzyMatch lets it snap to a
    // standard size within tolerance, such as A4 for 210 × 297.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QSizeF(request->layout.pageWidth, request->layout.pageHeight),
                                  QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    // The request here only sizes the page; Print builds its own from the controls after the
    // printer is chosen.
    if (FDialogs.ChoosePrinter(this, printer)) Print(printer);
}

void TPrintLabelsDialog::ShowOutcome(const TLabelPrintOutcome& outcome) {
    // No problems means no warning. Example: 14 problems with 3 failed give the counts line, the
    // first 10 problems and "... and 4 more."; problems with no failures show without the counts
    // line.
    if (outcome.problems.empty()) return;
    QStringList lines;
    if (outcome.failed > 0) {
        lines << QStringLiteral("%1 placed, %2 failed; their labels are left empty.")
                     .arg(outcome.placed)
                     .arg(outcome.failed);
    }
    for (std::size_t i = 0; i < outcome.problems.size() && i < kProblemsShown; ++i) {
        lines << Utf8ToQString(outcome.problems[i]);
    }
    if (outcome.problems.size() > kProblemsShown) {
        lines << QStringLiteral("... and %1 more.").arg(outcome.problems.size() - kProblemsShown);
    }
    FDialogs.ShowWarning(this, kTitle, lines.join(QChar(u'\n')));
}

} // namespace plenquor
