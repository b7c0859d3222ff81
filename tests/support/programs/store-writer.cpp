// Opens a store, saves one journal row, says so on stdout and waits to be killed.
// Usage: corvanta-store-writer <store file> <technician>

#include <unistd.h>

#include <cstdio>

#include "tests/platform/store/StoreTestModel.h"

int main(int argc, char** argv) {
    using namespace store_test_model;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <store file> <technician>\n", argv[0]);
        return 2;
    }
    auto store = Store::open(argv[1], model());
    if (!store) {
        std::fprintf(stderr, "%s\n", store.error().localizedDescription().c_str());
        return 1;
    }
    auto row = (*store)->mainContext()->insert<Timelog>();
    row->set(Timelog::technician, argv[2]);
    row->set(Timelog::updatestatus, "0");
    if (auto saved = (*store)->mainContext()->save(); !saved) {
        std::fprintf(stderr, "%s\n", saved.error().localizedDescription().c_str());
        return 1;
    }
    std::printf("saved\n");
    std::fflush(stdout);
    for (;;) pause();
}
