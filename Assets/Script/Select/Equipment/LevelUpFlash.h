// LevelUpFlash: an equipment level bought (with world money or a video) sounds and lights its row
// for a moment. It watches the rows' levels and changes none. With nothing drawing the frames
// (headless runs) it does nothing.
#pragma once
#include <vector>

#include "Engine/Component.h"
#include "Engine/Media.h"
#include "Engine/Ref.h"
#include "Engine/SceneObject.h"
#include "Engine/Widgets.h"

namespace Script::Select {

class EquipmentUpgradeBar;

class LevelUpFlash : public Engine::Component {
 public:
  static constexpr const char* FlashName = "LevelUpFlash";  // the light laid over a row

  Engine::Ref<EquipmentUpgradeBar> upgradeBar;
  Engine::Ref<Engine::SoundSource> buySound;
  float seconds = 0.6f;

  void OnStart() override;
  void OnUpdate(float deltaTime) override;

 private:
  struct Row {
    Engine::Ref<Engine::Component> item;
    int level = 0;
    Engine::Ref<Engine::Image> flash;
    float age = 0;
  };
  void Light(Row& row);

  std::vector<Row> _rows;
};

}  // namespace Script::Select
