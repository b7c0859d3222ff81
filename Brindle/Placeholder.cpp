// Placeholder source so the library links until its first class lands; remove it then.
namespace brindle {
int placeholder() { return 0; }
}  // namespace brindle
