// "Delete" in the real window on a long list with every other item selected,
// on the offscreen platform: how long the command takes, from the trigger to
// the list shown again. Target: 100,000 items in under 0.5 s.
//
// Usage: scattered_delete [ITEMS] [ROUNDS]
#include "bench/gui/bench_window.h"
#include "core/utf.h"
#include "gui/item_list_widget.h"

#include <QAction>
#include <QApplication>
#include <QItemSelection>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    using namespace plenquor;
    using TClock = std::chrono::steady_clock;
    const int items = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    bench::TBenchWindow window(argv);
    TAppForm& form = window.Form();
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
    std::printf("Delete of %d scattered items out of %d, best of %d: %.3f s (target: under 0.5 s)%s\n",
                (items + 1) / 2, items, rounds, best, best < 0.5 ? "" : "  NOT MET");
    return 0;
}
