#include "app/shell/AppScenes.h"

#include "app/shell/Menubar.h"

namespace corvanta {

void AppScenes::registerAll() { Menubar::registerScene(); }

}  // namespace corvanta
