#include "cli/batch_command.h"

#include "app/platform.h"
#include "app/program_identity.h"
#include "app/settings_store.h"
#include "app/stored_options.h"
#include "batch/file_name_template.h"
#include "batch/folder_save.h"
#include "batch/zip_archive.h"
#include "cli/batch_archive_target.h"
#include "cli/batch_inputs.h"
#include "cli/batch_interrupt.h"
#include "cli/batch_listing.h"
#include "cli/batch_look_checks.h"
#include "cli/batch_manifest.h"
#include "cli/batch_manifest_target.h"
#include "cli/batch_messages.h"
#include "cli/batch_options.h"
#include "cli/batch_progress.h"
#include "cli/batch_run_report.h"
#include "cli/batch_sheet.h"
#include "cli/manifest_merge.h"
#include "cli/standard_output_target.h"
#include "cli/usable_cpus.h"
#include "cli/color_text.h"
#include "render/symbol_fit.h"
#include "core/document_module.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/text.h"
#include "core/text_encoding.h"
#include "core/utf.h"
#include "qr/dropped_characters.h"
#include "qr/qr_symbol.h"
#include "qr/symbol_data_bytes.h"
#include "render/symbol_look.h"
#include "render/vector_files.h"
#include "verify/ghostscript_program.h"
#include "verify/module_picture_check.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <ostream>
#include <thread>
#include <variant>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

// The options stored by the desktop program and the file they came from.
struct TBatchSettings {
    TStoredOptions stored;
    fs::path file;
    fs::path desktopFile;  // the desktop program's own settings.ini, whether read or not
};

// The stored options of a file the settings store takes; one it refuses (a
// link, a huge file) is an error naming it.
TStoredOptions ReadTakenSettings(const fs::path& file) {
    const TSettingsIni ini = TSettingsIni::Load(file);
    if (ini.Refusal()) throw FileRefusedError(*ini.Refusal(), file);
    return ReadStoredOptions(ini);
}

// The options stored by the desktop program, read and never written. An
// explicit file must be there and readable; the program's own settings.ini
// that cannot be read is passed over with a warning, as the desktop program
// would start with the defaults.
TBatchSettings ReadBatchSettings(const std::optional<fs::path>& explicitFile, TRunReport& report) {
    const fs::path desktopFile =
        FindSettingsFolder(kCompanyName, kProductName, ExecutableFolder(), ApplicationDataFolder()) /
        kSettingsFileName;
    if (explicitFile) {
        const std::string named = "The settings file " + Quoted(*explicitFile);
        std::error_code ec;
        if (!fs::exists(*explicitFile, ec)) throw Error(named + " does not exist.");
        if (!fs::is_regular_file(*explicitFile, ec)) throw Error(named + " is not a regular file.");
        return {ReadTakenSettings(*explicitFile), *explicitFile, desktopFile};
    }
    try {
        return {ReadTakenSettings(desktopFile), desktopFile, desktopFile};
    } catch (const Error& error) {
        report.Warning(std::string(error.what()) + " The default options are used.");
        return {{}, desktopFile, desktopFile};
    }
}

// The modules a side of the first item's symbol that can be made, at the
// level the items have before a logo is set (the desktop program sizes a
// logo for the symbol on show when the logo is added), or at the level
// chosen. Nothing when no item
// can be made.
std::optional<int> FirstSymbolModules(TBatchInputs& inputs, TQRCodeEncoding encoding, int margin,
                                      TQRECLevel level) {
    std::optional<int> modules;
    inputs.FindItem([&](const std::u16string& text) {
        try {
            modules = TQRSymbol::Encode(text, encoding, margin, level).Rows();
            return true;
        } catch (const Error&) {
            return false;
        }
    });
    return modules;
}

// The look of every picture: the options given, else the stored ones. A
// look whose pictures could not be read is refused, naming where the value
// came from.
TSymbolLook MakeLook(const TBatchOptions& options, const TBatchSettings& settings, TPictureFormat format,
                     TBatchInputs& inputs, TRunReport& report) {
    const TStoredOptions& stored = settings.stored;
    TSymbolLookOptions chosen;
    chosen.encoding = options.encoding.value_or(stored.encoding);
    chosen.margin = options.margin.value_or(stored.margin);
    const TColorWithAlpha color = options.color.value_or(TColorWithAlpha{stored.color});
    const TColorWithAlpha background = options.background.value_or(TColorWithAlpha{kWhite});
    chosen.color = color.color;
    chosen.colorAlpha = color.alpha;
    chosen.background = background.color;
    chosen.backgroundAlpha = background.alpha;
    const std::optional<std::string> noTransparency = TransparencyWarning(format);
    const TLookColors written{chosen.color, noTransparency ? uint8_t{255} : chosen.colorAlpha, chosen.background,
                              noTransparency ? uint8_t{255} : chosen.backgroundAlpha};
    const std::string colorOrigin = ValueOrigin(options.color.has_value(), "--color", settings.file, "the key Color");
    RequireReadableContrast(written, colorOrigin);
    if (const auto warning = ContrastWarning(written, colorOrigin)) report.Warning(*warning);
    if (chosen.colorAlpha != 255 || chosen.backgroundAlpha != 255) {
        if (noTransparency) report.Warning(*noTransparency);
    }
    chosen.creator = kCreatorName;
    chosen.dotsPerInch = options.dotsPerInch.value_or(0);
    if (chosen.dotsPerInch != 0) {
        if (const auto warning = ResolutionWarning(format)) report.Warning(*warning);
    }
    chosen.level = options.level;
    chosen.logoRatio = options.logoRatio.value_or(stored.logoRatio);
    if (options.logo) {
        RequireLogoRatioInRange(chosen.logoRatio, ValueOrigin(options.logoRatio.has_value(), "--logo-ratio",
                                                              settings.file, "the key LogoRatio"));
        if (const auto warning = LogoRatioWarning(chosen.logoRatio)) report.Warning(*warning);
        if (const auto warning = LogoLevelWarning(chosen.level)) report.Warning(*warning);
    }
    if (options.pixelsPerModule) {
        chosen.size = {TSizeMode::kPixelsPerModule, stored.width, stored.height, *options.pixelsPerModule};
    } else {
        const TPictureSize size = options.size.value_or(TPictureSize{stored.width, stored.height});
        RequireSizeHoldsSmallestSymbol(size, chosen.margin, ValueOrigin(options.size.has_value(), "--size",
                                                                        settings.file, "the keys Width and Height"));
        RequireValidPictureSize(size);
        RequireFormatCanHold(format, size, chosen.dotsPerInch);
        chosen.size = {TSizeMode::kFixedSize, static_cast<int>(size.width), static_cast<int>(size.height),
                       stored.pixelsPerModule};
    }
    std::optional<int> symbolModules;
    if (options.logo) {
        chosen.logoFile = *options.logo;
        // With pixels per module the picture's size follows the symbol; the
        // logo is resampled once, for the first one.
        if (options.pixelsPerModule) {
            symbolModules = FirstSymbolModules(inputs, chosen.encoding, chosen.margin,
                                               chosen.level.value_or(look::LevelFor(false)));
        }
    }
    return MakeSymbolLook(chosen, symbolModules);
}

// A folder path that names a ZIP archive instead.
bool IsZipArchive(const TBatchOptions& options) {
    return !options.sheet && AsciiLowerCase(options.folder.extension().string()) == ".zip";
}

// Whether the inputs give more than one item; for standard input, read up
// to its second item.
bool HoldsSeveralItems(TBatchInputs& inputs) {
    if (const std::optional<std::size_t> count = inputs.Count()) return *count > 1;
    std::size_t seen = 0;
    inputs.FindItem([&seen](const std::u16string&) { return ++seen == 2; });
    return seen >= 2;
}

// Refuses what cannot share standard output with the pictures, or needs a
// folder that other runs share.
void RequireStandardOutputAlone(const TBatchOptions& options) {
    const auto refuse = [](const std::string& what) {
        throw Error("-o - writes the pictures to the standard output; " + what);
    };
    if (options.dryRun) refuse("--dry-run would write the names there too.");
    if (options.manifest && IsStandardOutputManifest(*options.manifest)) refuse("--manifest - would write there too.");
    if (options.shard) refuse("--shard makes a share of the files of a folder that every shard writes into.");
}

// What the run reads and where its pictures go.
TRunFiles RunFiles(const TBatchOptions& options, const TBatchSettings& settings, const std::string& extension) {
    TRunFiles run;
    run.readFiles.push_back(settings.file);
    for (const std::string& input : options.inputs) {
        if (input == "-") run.readsStandardInput = true;
        else run.readFiles.emplace_back(input);
    }
    if (options.logo) run.readFiles.push_back(*options.logo);
    if (options.listing) run.readFiles.push_back(*options.listing);
    run.desktopSettings = settings.desktopFile;
    if (!IsStandardOutputTarget(options.folder)) (IsZipArchive(options) ? run.archive : run.folder) = options.folder;
    run.pictureExtension = extension;
    return run;
}

// Refuses a manifest path that is not the manifest's own to replace.
void CheckManifestTarget(const TBatchOptions& options, const TRunFiles& run) {
    const fs::path& manifest = *options.manifest;
    if (IsStandardOutputManifest(manifest)) {
        if (options.dryRun) throw Error("--manifest - and --dry-run would both write to the standard output.");
        return;
    }
    RequireManifestTargetFree(manifest, run);
}

// The table layout of the inputs, or nothing when they are no tables.
std::optional<TTableLayout> TableLayout(const TBatchOptions& options, const std::u16string& fileNameTemplate,
                                        std::size_t longestItem) {
    if (!options.textColumn) return std::nullopt;
    TTableLayout layout;
    layout.longestCell = longestItem;
    layout.delimiter = options.delimiter;
    layout.hasHeader = !options.noHeader;
    layout.worksheet = options.worksheet;
    layout.textColumn = *options.textColumn;
    layout.otherColumns = TemplateColumns(fileNameTemplate);
    return layout;
}

// Reads a picture of the look back and compares its symbol's bytes with
// those the item's text is encoded into.
TPictureCheck PictureCheck(TPictureFormat format, TQRCodeEncoding encoding) {
    return [format, encoding](std::string_view bytes, const std::u16string& text) {
        return CheckPictureBytesInModule(bytes, format, SymbolDataBytes(text, encoding));
    };
}

// Refuses --verify before any work when the pictures cannot be read back
// here at all.
void RequireReadableBack(TPictureFormat format) {
    if (format == TPictureFormat::kEps && !FindGhostscript()) {
        throw Error("--verify cannot check the pictures: " + std::string(kNoGhostscript) + ".");
    }
}

// Throws Error naming a "<number:N>" keyword whose N is out of range.
std::u16string FileNameTemplate(const TBatchOptions& options, const TBatchSettings& settings) {
    if (options.nameColumn) return ColumnKeyword(*options.nameColumn);
    const std::u16string formula =
        OutputFilenameTemplate(options.fileNameTemplate.value_or(settings.stored.fileNameTemplate));
    if (const auto bad = BadNumberKeyword(formula)) {
        throw Error("The keyword " + Quoted(ToUtf8(*bad)) + " of the template (" +
                    ValueOrigin(options.fileNameTemplate.has_value(), "--template", settings.file,
                                "the key OutputFilename") +
                    ") asks for no number of digits from 1 to " + std::to_string(kMaxNumberDigits) + ".");
    }
    return formula;
}

// Where the run's manifest goes: standard output, a file, or, beside the
// pictures in an archive, memory until the end.
struct TManifestTarget {
    std::unique_ptr<TByteString> archived;
    std::unique_ptr<TBatchManifest> manifest;
};

TManifestTarget OpenManifest(const fs::path& manifest, bool intoArchive, std::ostream& out) {
    TManifestTarget target;
    if (IsStandardOutputManifest(manifest)) {
        target.manifest = std::make_unique<TBatchManifest>(out);
    } else if (intoArchive) {
        target.archived = std::make_unique<TByteString>(manifest.filename());
        target.manifest = std::make_unique<TBatchManifest>(*target.archived);
    } else {
        target.manifest = std::make_unique<TBatchManifest>(manifest);
    }
    return target;
}

// What an interrupt did to the output, as the start of the run's last line.
std::string Interruption(const TBatchOptions& options, const TFolderSaveSummary& summary, bool archiveDropped,
                         bool streamCut) {
    if (streamCut) return "the ZIP stream on the standard output ends before its directory, so no tool can read it; ";
    if (!archiveDropped) return {};
    return "the archive " + Quoted(options.folder) + " was not written, and what stood at its path is left as it was; " +
           std::to_string(summary.written) + (summary.written == 1 ? " picture made was" : " pictures made were") +
           " dropped; ";
}

int Run(const TBatchOptions& options, std::istream& in, std::ostream& out, TRunReport& report) {
    std::unique_ptr<TBatchInputs> inputs;
    TFolderSaveRequest request;
    TManifestTarget manifestTarget;
    std::unique_ptr<TStreamSink> stream;
    std::unique_ptr<TZipArchive> archive;
    std::unique_ptr<TSinglePictureOutput> single;
    const bool toArchive = IsZipArchive(options);
    const bool toStandardOutput = IsStandardOutputTarget(options.folder);
    try {
        const TBatchSettings settings = ReadBatchSettings(options.settings, report);
        const TStoredOptions& stored = settings.stored;
        request.fileNameTemplate = FileNameTemplate(options, settings);
        const std::size_t longestItem = LongestTextToRead(options.encoding.value_or(stored.encoding));
        inputs = std::make_unique<TBatchInputs>(options.texts, options.inputs,
                                                options.inputEncoding.value_or(TTextEncoding::kAutomatic), in,
                                                longestItem, TableLayout(options, request.fileNameTemplate, longestItem));
        report.Warnings(inputs->TakeWarnings());
        if (toStandardOutput) RequireStandardOutputAlone(options);
        const TPictureFormat format = options.format.value_or(stored.outputFormat);
        request.look = MakeLook(options, settings, format, *inputs, report);
        if (options.sheet || options.verify || DrawnByDocumentModule(format)) RequireDocumentModule();
        if (options.sheet) return RunLabelSheet(options, request.look, request.fileNameTemplate, *inputs, out, report);
        request.extension = FileExtensionFor(format);
        request.folder = toArchive || toStandardOutput ? fs::path() : options.folder;
        if (options.shard || toArchive || toStandardOutput) {
            request.takenNames = options.listing ? ReadNameListing(*options.listing)
                                                 : std::make_shared<const TNameListing>();
        }
        request.shard = options.shard.value_or(TShard{});
        if (options.verify) {
            RequireReadableBack(format);
            request.check = PictureCheck(format, request.look.encoding);
        }
        // More threads than cores only cost memory; by default, one per CPU
        // the process may use (its affinity mask and cgroup quota).
        request.jobs = options.jobs == 0 ? UsableCpus(ProcessCpuLimits())
                                         : std::min(options.jobs, std::max(1u, std::thread::hardware_concurrency()));
        request.dryRun = options.dryRun;
        request.refuseDroppedCharacters = options.strict;
        request.refuseLogoBeyondCorrection = options.strict;
        const bool manifestInArchive = toArchive && !options.dryRun && options.manifest &&
                                       !IsStandardOutputManifest(*options.manifest);
        const TRunFiles run = RunFiles(options, settings, request.extension);
        if (options.manifest && !manifestInArchive) CheckManifestTarget(options, run);
        if (!options.dryRun && toArchive) {
            RequireArchiveTargetFree(options.folder, run, manifestInArchive ? options.manifest : std::nullopt);
        }
        // The folder first: the manifest may well go into it.
        if (!options.dryRun && toArchive) {
            MakeFolders(fs::absolute(options.folder).parent_path());
            archive = std::make_unique<TZipArchive>(options.folder, std::time(nullptr));
            request.archive = archive.get();
        } else if (toStandardOutput) {
            // One picture as it is, as qrencode -o - writes it; several as
            // one ZIP stream.
            if (HoldsSeveralItems(*inputs)) {
                stream = std::make_unique<TStreamSink>(out);
                archive = std::make_unique<TZipArchive>(*stream, std::time(nullptr));
                request.archive = archive.get();
            } else {
                single = std::make_unique<TSinglePictureOutput>(out);
                request.archive = single.get();
            }
        } else if (!options.dryRun) {
            MakeFolders(options.folder);
            // Left by runs killed on a file system without unnamed files.
            RemoveStaleTemporaryFiles(options.folder);
        }
        if (options.manifest) manifestTarget = OpenManifest(*options.manifest, manifestInArchive, out);
    } catch (const Error& error) {
        // Anything wrong before the first item: nothing has been written.
        return report.Refuse(error.what());
    }

    std::optional<std::size_t> count;
    if (const std::optional<std::size_t> items = inputs->Count()) count = request.shard.CountOf(*items);
    report.StartItems(count, OutputShownAs(options.folder));
    TBatchManifest* manifest = manifestTarget.manifest.get();
    const TItemReport onItem = [&](const TItemOutcome& item) {
        report.ItemEnded(item);
        if (!item.failed() && options.dryRun) out << item.file.string() << "\n";
        if (manifest) manifest->Add(item);
    };

    TFolderSaveSummary summary;
    const TInterruptWatch interrupt;
    const TItemSource source = [&]() -> std::optional<TListItem> {
        if (interrupt.Requested()) return std::nullopt;
        return inputs->Take();
    };
    bool interrupted = false;
    try {
        summary = SaveAllToFolder(request, source, onItem);
        interrupted = interrupt.Requested();
        if (manifest) manifest->Commit();
        // Part of a list in an archive is no use, and would replace what
        // stood at its path: it is dropped, and the old file stays.
        if (archive && interrupted && !toStandardOutput) archive.reset();
        if (archive && !interrupted) {
            if (manifestTarget.archived) archive->Add(manifestTarget.archived->file().string(), manifestTarget.archived->bytes());
            archive->Commit();
        }
    } catch (const Error& error) {
        return report.Fail(error.what());
    }
    out << std::flush;
    report.ItemsOver();
    report.Warnings(inputs->TakeWarnings());
    const bool archiveDropped = toArchive && !options.dryRun && interrupted;
    const bool streamCut = toStandardOutput && archive && interrupted;
    if (!archiveDropped) {
        report.Summary(SummaryLine(summary, OutputShownAs(options.folder), report.Seconds(), options.dryRun));
    }
    if (!interrupted) return report.Ended(summary);
    return report.Ended(summary, Interruption(options, summary, archiveDropped, streamCut));
}

} // namespace

int RunBatchCommand(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
                    bool errIsTerminal, bool outIsTerminal) {
    if (argc > 1 && argv[1] == kMergeManifestsCommand) {
        return RunMergeManifests(argc - 1, argv + 1, out, err);
    }
    const std::variant<TBatchOptions, int> parsed = ParseBatchCommandLine(argc, argv, out, err);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const TBatchOptions& options = std::get<TBatchOptions>(parsed);
    if (IsStandardOutputTarget(options.folder)) {
        if (const std::optional<std::string> refusal = StandardOutputRefusal(outIsTerminal)) {
            SayError(err, *refusal);
            return kExitUsageError;
        }
    }
    TRunReport report(err, errIsTerminal, options.quiet);
    return Run(options, in, out, report);
}

} // namespace plenquor
