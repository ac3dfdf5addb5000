#pragma once
// Everything the game and the hosts use from the engine, in one include.

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelText.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"

#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"

#include "engine/runtime/ActionManager.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/FadeTransition.h"
#include "engine/runtime/Scheduler.h"

#include "engine/input/TextInput.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"

#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/storage/UserStore.h"
