/*
 * Each Register call gives a class, its base types and the name it is filed under; ReadAsset looks
 * asset classes up by that name, so it must match the "class" member in their JSON files.
 */
#include "debug/register_debug_types.h"

#include "debug/android_debugger.h"
#include "debug/editor_debugger.h"
#include "debug/toast_message.h"
#include "debug/u_debug_settings.h"
#include "engine/core/type_catalog.h"

namespace Vantrel::DDebug {

void RegisterDebugTypes() {
    auto& c = Engine::TypeCatalog::Instance();
    c.Register<EditorDebugger, Debugger, IDebugger, Engine::Asset>("EditorDebugger");
    c.Register<AndroidDebugger, Debugger, IDebugger, Engine::Asset>("AndroidDebugger");
    c.Register<UDebugSettings, Engine::Asset>("UDebugSettings");
    c.Register<ToastMessage, Singleton<ToastMessage>, Engine::Component>("ToastMessage");
}

}  // namespace Vantrel::DDebug
