// This program's types: the engine's and its module's (and that module's dependencies').
#include "support/register_types.h"

#include "audio/register_audio_types.h"
#include "board/register_board_types.h"
#include "object_essentials/register_object_essentials_types.h"
#include "presets/register_presets_types.h"
#include "routines/register_routine_types.h"
#include "support/register_engine_types.h"

namespace SlidefallTest {
void RegisterAllTypes() {
    RegisterEngineTypes();
    RegisterRoutineTypes();
    Vantrel::Presets::RegisterPresetsTypes();
    Vantrel::ObjectEssentials::RegisterObjectEssentialsTypes();
    Vantrel::Audio::RegisterAudioTypes();
    RegisterBoardTypes();
}
void CreateStartupObjects() {}
}  // namespace SlidefallTest
