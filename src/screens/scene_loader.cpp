/*
 * Starts loading the scene named in the editor from OnStart.
 */
#include "screens/scene_loader.h"

#include "game/game_manager.h"

namespace MyGame {

void SceneLoader::OnStart() {
    Component::OnStart();
    GameManager::LoadScene(_sceneName, true);
}

}  // namespace MyGame
