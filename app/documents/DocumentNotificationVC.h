#pragma once

#include <memory>

#include "app/core/base/Common.h"

namespace corvanta {

// The list of new documents, scene "DocumentNotificationVC" of the storyboard "Common". Its
// rows come with the document screens.
class DocumentNotificationVC : public Common {
public:
    static constexpr const char* kStoryboard = "Common";
    static constexpr const char* kSceneIdentifier = "DocumentNotificationVC";

    DocumentNotificationVC() = default;
    static std::shared_ptr<DocumentNotificationVC> create() { return std::make_shared<DocumentNotificationVC>(); }
    // Registers the scene; part of the app's start-up registration.
    static void registerScene();
};

}  // namespace corvanta
