/*
 * Fetches settings texts and passes links to the host. Asking has() first tells an absent key,
 * which is logged, from an empty text.
 */
#include "game/flow/StoreLinks.h"

#include "engine/core/Context.h"
#include "engine/host/Host.h"
#include "engine/host/Settings.h"
#include "engine/log/Log.h"

namespace np {

std::string settingText(Context& context, std::string_view key) {
    if (context.settings->has(key)) return context.settings->text(key);
    context.log->write("no setting \"" + std::string(key) + "\"");
    return {};
}

void openLink(Context& context, const std::string& url) {
    context.host->openLink(url);
}

} // namespace np
