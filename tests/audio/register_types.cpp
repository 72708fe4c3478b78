// This program's types: the engine's and its module's (and that module's dependencies').
#include "support/register_types.h"

#include "audio/register_audio_types.h"
#include "object_essentials/register_object_essentials_types.h"
#include "support/register_engine_types.h"

namespace SlidefallTest {
void RegisterAllTypes() {
    RegisterEngineTypes();
    Vantrel::ObjectEssentials::RegisterObjectEssentialsTypes();
    Vantrel::Audio::RegisterAudioTypes();
}
void CreateStartupObjects() {}
}  // namespace SlidefallTest
