#include <iostream>

int main() {
    // Reads a push payload on standard input once the rewriting lands; until then passes it through.
    std::cout << std::cin.rdbuf();
    return 0;
}
