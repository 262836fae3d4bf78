// Feeds one input to the scene, template and data loader at once: as a scene file loaded with
// SceneManager::LoadSceneAsync and played for a few frames, as a template loaded and instantiated, as
// a data resource, as an animation clip and as an animator controller. A clip that loads is sampled
// over its whole play and far past it, and a controller that loads runs on an animator for a few of
// the longest frames with every trigger and bool set: any value that is not finite stops the fuzzer,
// since the loader's bounds are there to keep them finite. The assets root holds a copy of
// the scene and animation test fixtures, so inputs can name their templates, data, controllers and
// clips, and a controller input can name the clip input ("fuzz/clip"); and a chain of templates nested
// in one another ("fuzz/chain_0" holds "fuzz/chain_1", ...), deeper together than the nesting limit,
// so inputs reach the nesting counted through instances from any depth. The rendering types (cameras,
// particle systems) are installed with their file checks. Every input starts from an empty engine.
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_module.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_module.h"
#include "engine/runtime/engine_module.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "tests/fuzz/scene_loader/fuzz_types.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path& AssetsRoot() {
    static fs::path root;
    return root;
}

/// Templates each this many levels deep, each holding the next innermost.
constexpr int ChainLength = 4;
constexpr int ChainDepth = 30;

void WriteChain() {
    for (int i = 0; i < ChainLength; ++i) {
        std::string text = R"({"root": )";
        for (int level = 0; level < ChainDepth; ++level) {
            text += R"({"name": "c", "children": [)";
        }
        if (i + 1 < ChainLength) {
            text += R"({"template": "fuzz/chain_)" + std::to_string(i + 1) + R"("})";
        }
        for (int level = 0; level < ChainDepth; ++level) {
            text += "]}";
        }
        text += "}";
        std::ofstream(AssetsRoot() / ("fuzz/chain_" + std::to_string(i) + ".json")) << text;
    }
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_scene_loader: %s\n", what);
    std::abort();
}

void ExpectFinite(std::initializer_list<float> values, const char* what) {
    for (const float value : values) {
        if (!std::isfinite(value)) {
            Fail(what);
        }
    }
}

/// Every curve at every key, half way between keys, and at play times up to long after the end.
void SampleClip(const Engine::AnimationClip& clip) {
    using Engine::AnimationClip;
    const float length = clip.length();
    for (const AnimationClip::Curve& curve : clip.curves()) {
        std::vector<float> times;
        for (std::size_t i = 0; i < curve.keys.size(); ++i) {
            times.push_back(curve.keys[i].time);
            if (i + 1 < curve.keys.size()) {
                times.push_back((curve.keys[i].time + curve.keys[i + 1].time) / 2.0f);
            }
        }
        for (const float seconds : {-1.0f, length * 0.37f, length * 1.5f, length * 1000.3f, 1.0e7f}) {
            times.push_back(clip.ClipTime(seconds));
        }
        for (const float time : times) {
            const Engine::Vector4 value = curve.Evaluate(time);
            ExpectFinite({time, value.x, value.y, value.z, value.w},
                         "a clip sampled a value that is not finite");
        }
    }
}

/// A few of the longest frames of an animator running the controller, with its triggers and bools
/// set before each.
void RunController(const Engine::Ref<Engine::AnimatorController>& controller) {
    using namespace Engine;
    const Ref<SceneObject> object = SceneObject::Create("Animated");
    object->AddBehaviour<MeshRenderer>();
    const Ref<Animator> animator = object->AddBehaviour<Animator>();
    animator->controller = controller;
    for (int frame = 0; frame < 4; ++frame) {
        for (const AnimatorController::Parameter& parameter : controller->parameters()) {
            if (parameter.type == AnimatorController::ParameterType::Trigger) {
                animator->SetTrigger(parameter.hash);
            } else if (parameter.type == AnimatorController::ParameterType::Bool) {
                animator->SetBool(parameter.hash, frame % 2 == 0);
            }
        }
        RunFrame(Time::maximumDeltaTime());
        const Ref<Transform> at = object->transform();
        const Vector3 position = at->localPosition();
        const Vector3 scale = at->localScale();
        const Quaternion rotation = at->localRotation();
        ExpectFinite({position.x, position.y, position.z, scale.x, scale.y, scale.z, rotation.x, rotation.y,
                      rotation.z, rotation.w},
                     "an animator wrote a value that is not finite");
        for (int layer = 0; layer < animator->layerCount(); ++layer) {
            ExpectFinite({animator->currentStateInfo(layer).normalizedTime},
                         "an animator's normalized time is not finite");
        }
    }
}

void WriteInput(std::string_view name, const std::uint8_t* data, std::size_t size) {
    // Plain writes: the engine's atomic writes flush to disk, far too slow for every input.
    std::ofstream file(AssetsRoot() / (std::string(name) + ".json"), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    Engine::TypeRegistry::Install(&Engine::Fuzzing::RegisterFuzzTypes);
    // Animators in scene inputs, and renderers for their colour curves.
    Engine::InstallModule<Engine::AnimationModule>();
    Engine::InstallModule<Engine::RenderModule>();
    // The loader logs every broken input; the fuzzer looks for crashes, leaks and hangs only.
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    std::string pattern = (fs::temp_directory_path() / "zelto-fuzz-assets-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    AssetsRoot() = pattern;
    fs::copy(ZELTO_FIXTURES_DIR "/engine_scene", AssetsRoot(), fs::copy_options::recursive);
    fs::copy(ZELTO_FIXTURES_DIR "/engine_anim", AssetsRoot(), fs::copy_options::recursive);
    fs::create_directories(AssetsRoot() / "fuzz");
    WriteChain();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Engine;
    WriteInput("fuzz/scene", data, size);
    WriteInput("fuzz/template", data, size);
    WriteInput("fuzz/data", data, size);
    WriteInput("fuzz/clip", data, size);
    WriteInput("fuzz/controller", data, size);
    Resources::SetRoot(AssetsRoot());
    Fuzzing::Chaos::ResetBudget();

    (void)Resources::Load<Fuzzing::FuzzData>("fuzz/data");
    if (const Ref<AnimationClip> clip = Resources::Load<AnimationClip>("fuzz/clip")) {
        SampleClip(*clip);
    }
    if (const Ref<AnimatorController> controller = Resources::Load<AnimatorController>("fuzz/controller")) {
        RunController(controller);
    }
    if (const Ref<Template> loaded = Resources::Load<Template>("fuzz/template"); loaded && loaded->root()) {
        (void)Instantiate(loaded);
    }
    (void)SceneManager::LoadSceneAsync("fuzz/scene");
    // The load completes in the first frame; the others run the Starts, steps and the loads that the
    // scene's own callbacks asked for.
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame(0.02f);
    }
    ResetForTests();
    return 0;
}
