#include "engine/platform/web/browser_share.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// 2: the share sheet opened, 1: the text went to the clipboard, 0: the browser offers neither.
// Both calls finish later; a sheet the player dismisses is their choice, and a sheet that fails
// for another reason falls back to the clipboard. The body is JavaScript: the formatter keeps
// out of it.
// clang-format off
EM_JS(int, slidefall_share_text, (const char* utf8), {
    const text = UTF8ToString(utf8);
    const copy = function() {
        return navigator.clipboard.writeText(text).catch(function(e) {
            console.log('Slidefall: the text could not be copied: ' + e);
        });
    };
    try {
        if (navigator.share && (!navigator.canShare || navigator.canShare({text : text}))) {
            navigator.share({text : text}).catch(function(e) {
                if (e && e.name != 'AbortError' && navigator.clipboard) copy();
            });
            return 2;
        }
        if (navigator.clipboard && navigator.clipboard.writeText) {
            copy();
            return 1;
        }
    } catch (e) {
        console.log('Slidefall: the text could not be shared: ' + e);
    }
    return 0;
});
// clang-format on

namespace Engine {

Platform::Shared ShareInBrowser(const std::string& text) {
    switch (slidefall_share_text(text.c_str())) {
        case 2:
            return Platform::Shared::SheetShown;
        case 1:
            return Platform::Shared::Copied;
        default:
            return Platform::Shared::Not;
    }
}

}  // namespace Engine
#endif
