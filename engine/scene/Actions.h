// Every action kind, for callers that use several.
#pragma once

#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/ActionsAppearance.h"
#include "engine/scene/ActionsComposite.h"
#include "engine/scene/ActionsEase.h"
#include "engine/scene/ActionsInstant.h"
#include "engine/scene/ActionsTransform.h"
