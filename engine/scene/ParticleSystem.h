// Particle emitters configured from particle designer files (".plist" or ".pex"). Particles
// live in a fixed pool sized by the file's maxParticles, are simulated in the frame update with
// the engine's shared random source (so a seed replays them), and are drawn as one quad each.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/ParticleConfig.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng {

class ParticleSystem : public Node {
  public:
    // FREE: particles stay where they were emitted in the world. RELATIVE: they follow the
    // emitter's parent but not the emitter's own moves. GROUPED: they move with the emitter.
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float DURATION_INFINITY = -1;

    // A missing or malformed file logs one line and yields an empty system that emits
    // nothing (never null). The system starts emitting at once and is placed at the file's
    // source position.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    static ParticleSystem* createWithTotalParticles(int count);

    ParticleSystem();
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config, const std::string& baseDir = {});
    bool initWithTotalParticles(int count);

    // Starts emitting from the beginning; live particles are dropped.
    void resetSystem();
    // Stops emitting; live particles run out their life.
    void stopSystem();
    bool isActive() const { return _active; }
    // Not emitting and no particle left.
    bool isFinished() const { return !_active && _count == 0; }
    // Removes the node from its parent once finished.
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }

    int getParticleCount() const { return _count; }
    int getTotalParticles() const { return static_cast<int>(_pool.size()); }
    // Resizes the pool (allocates); live particles are dropped.
    void setTotalParticles(int count);
    float getEmissionRate() const { return _emissionRate; }
    void setEmissionRate(float perSecond) { _emissionRate = perSecond; }
    float getDuration() const { return _cfg.duration; }
    void setDuration(float seconds) { _cfg.duration = seconds; }
    float getElapsed() const { return _elapsed; }

    void setPositionType(PositionType type) { _positionType = type; }
    // The spawn box's half-extent around the emitter.
    const Vec2& getPosVar() const { return _cfg.posVar; }
    void setPosVar(const Vec2& v) { _cfg.posVar = v; }
    void setGravity(const Vec2& g) { _cfg.gravity = g; }
    void setSpeed(float s) { _cfg.speed = s; }
    void setLife(float s) { _cfg.life = s; }
    void setStartSize(float s) { _cfg.startSize = s; }
    void setEndSize(float s) { _cfg.endSize = s; }

    // The particle image; null when none could be loaded (particles are then not drawn).
    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) { _texture = texture; }
    // As the file gives it. Drawn with a source factor of ONE read as SRC_ALPHA: the files are
    // made for premultiplied textures, ours keep straight alpha.
    void setBlendFunc(const BlendFunc& b) { _blend = b; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    const char* getDescription() const override { return "ParticleSystem"; }

    struct Particle {
        Vec2 pos;       // from the emitter, in node units
        Vec2 startPos;  // where the emitter was at emission (world or parent space)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // radius mode
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    // Live particles are the first getParticleCount() entries.
    const std::vector<Particle>& getParticles() const { return _pool; }

  protected:
    ~ParticleSystem() override = default;

  private:
    void addParticle(const Vec2& emitterOrigin);
    Vec2 emitterOrigin() const;
    void loadTexture(const std::string& baseDir);

    ParticleConfig _cfg;
    std::vector<Particle> _pool;
    int _count = 0;
    float _emissionRate = 0;
    float _emitCounter = 0;
    float _elapsed = 0;
    bool _active = false;
    bool _autoRemoveOnFinish = false;
    PositionType _positionType = PositionType::FREE;
    RefPtr<Texture2D> _texture;
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::vector<Vertex> _vertices;  // 4 per pool slot, allocated with the pool
    std::vector<uint16_t> _indices;
};

// The quad-drawing particle system under the name content code expects.
class ParticleSystemQuad : public ParticleSystem {
  public:
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithTotalParticles(int count);
    const char* getDescription() const override { return "ParticleSystemQuad"; }
};

}  // namespace eng
