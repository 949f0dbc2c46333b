// Sprites by name: the sprite-sheet frame when a loaded sheet has it, else the image file.
#pragma once

#include <string>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

inline eng::Sprite* makeGameSprite(const std::string& name) {
    if (eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        return eng::Sprite::createWithSpriteFrameName(name);
    }
    return eng::Sprite::create(name);
}

// Shows another picture on a sprite, by the same rule.
inline void setGameSpriteFrame(eng::Sprite* sprite, const std::string& name) {
    if (eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        sprite->setSpriteFrame(name);
    } else {
        sprite->setTexture(name);
    }
}
