#pragma once

namespace brindle {

struct MemoryApplicationUsage {
    double used = 0;   // this process's resident memory, bytes
    double total = 0;  // the machine's physical memory, bytes
};

// Bytes by page state, and the physical memory.
struct MemorySystemUsage {
    double free = 0;
    double active = 0;
    double inactive = 0;
    double wired = 0;
    double compressed = 0;
    double total = 0;
};

// Memory figures of this process and of the machine. The physical memory is read once.
class Memory {
public:
    // used is 0 when the process's figures cannot be read.
    static MemoryApplicationUsage applicationUsage();
    // The page figures are 0 when the machine's figures cannot be read.
    static MemorySystemUsage systemUsage();
};

}  // namespace brindle
