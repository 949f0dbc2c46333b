// A running scene on the headless driver, for tests of engine behaviour.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/Scene.h"

class SceneTest : public ::testing::Test {
  protected:
    SceneTest() : driver({720, 1280}) {
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        eng::setAssertHandler([this](const char*, const char*, int, const char* message) {
            asserts.push_back(message);
        });
    }
    ~SceneTest() override {
        eng::setLogSink({});
        eng::setAssertHandler({});
    }

    // Declared before the driver: nodes that die when the driver resets may still write here.
    std::vector<std::string> journal;
    eng::FrameDriver driver;
    eng::Scene* scene = nullptr;  // owned by the director
    std::vector<std::string> logLines;
    std::vector<std::string> asserts;
};

// A node that records its lifecycle, for tests that check who died and when.
class ProbeNode : public eng::Node {
  public:
    static ProbeNode* create(std::vector<std::string>* journal, std::string name) {
        auto* n = new ProbeNode();
        n->_journal = journal;
        n->setName(std::move(name));
        n->autorelease();
        return n;
    }
    void onEnter() override {
        Node::onEnter();
        note("enter");
    }
    void onExit() override {
        note("exit");
        Node::onExit();
    }
    ~ProbeNode() override { note("dead"); }

  private:
    void note(const char* what) {
        if (_journal) _journal->push_back(getName() + ":" + what);
    }
    std::vector<std::string>* _journal = nullptr;
};
