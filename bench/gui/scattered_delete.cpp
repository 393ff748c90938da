// "Delete" in the real window on a long list with every other item selected,
// on the offscreen platform: how long the command takes, from the trigger to
// the list shown again. Target: 100,000 items in under 0.5 s.
//
// Usage: scattered_delete [ITEMS] [ROUNDS]
#include "core/utf.h"
#include "gui/app_form.h"
#include "gui/error_report_box.h"
#include "gui/item_list_widget.h"
#include "gui/qt_messages.h"

#include <QAction>
#include <QApplication>
#include <QItemSelection>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    using namespace plenquor;
    namespace fs = std::filesystem;
    using TClock = std::chrono::steady_clock;
    const int items = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ShowOnlyCriticalQtMessages();
    int qtArgc = 1;
    TPlenquorApplication application(qtArgc, argv);

    std::string pattern = (fs::temp_directory_path() / "plenquor-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const fs::path work = pattern;
    fs::create_symlink(fs::read_symlink("/proc/self/exe"), work / "plenquor");
    TAppStartup startup;
    startup.programFile = work / "plenquor";
    startup.applicationDataFolder = work / "config";
    TAppForm form(std::move(startup));
    form.show();
    QApplication::processEvents();
    auto* remove = form.findChild<QAction*>(QStringLiteral("Delete1"));

    std::vector<std::u16string> texts;
    for (int i = 0; i < items; ++i) texts.push_back(u"Item " + FromUtf8(std::to_string(i)));
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        TItemListWidget& list = *form.ListView1;
        list.DeleteAll();
        list.Append(texts);
        QItemSelection selection;
        for (int row = 0; row < items; row += 2) selection.select(list.model()->index(row, 0), list.model()->index(row, 0));
        list.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QApplication::processEvents();

        const TClock::time_point start = TClock::now();
        remove->trigger();
        QApplication::processEvents();
        best = std::min(best, std::chrono::duration<double>(TClock::now() - start).count());
        if (list.Count() != items / 2) {
            std::fprintf(stderr, "Delete left %d items, not %d\n", list.Count(), items / 2);
            return 1;
        }
    }
    fs::remove_all(work);
    std::printf("Delete of %d scattered items out of %d, best of %d: %.3f s (target: under 0.5 s)%s\n",
                (items + 1) / 2, items, rounds, best, best < 0.5 ? "" : "  NOT MET");
    return 0;
}
