#include <iostream>

#include "app/core/Version.h"
#include "platform/Paths.h"

int main() {
    std::cout << "Corvanta " << corvanta::appVersion() << "\n"
              << "data: " << platform::Paths::dataRoot().string() << "\n";
    return 0;
}
