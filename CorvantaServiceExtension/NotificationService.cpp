// Placeholder source so the extension library links until its rewriting lands.
namespace corvanta_extension {
int notificationServiceVersion() { return 1; }
}  // namespace corvanta_extension
