// The OpenGL backend drawing a small scene of its own in a window, for the backend's tests, which run
// it on a virtual display: a grey ground, a red cube standing on it and a white square turned 30
// degrees in front, seen from above and in front, on black.
// Usage: zelto_gl_backend_probe DIRECTORY WIDTHxHEIGHT QUALITY... draws one frame at each
// Engine::DrawQuality named (high, no-shadows, low, three-quarter, half), applying it to the same
// backend before the frame where it differs from the one before, and writes frame N as
// DIRECTORY/frame-N.png. In place of a quality, warm-up warms the backend up for every quality
// (GlBackend::WarmUp) with the frame, after the present, as the desktop program does.

#include "engine/gl/draw_quality.h"
#include "engine/gl/gl_backend.h"
#include "engine/gl/gl_window.h"
#include "engine/input/screen.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh.h"
#include "engine/render/primitive_type.h"
#include "engine/render/render_frame.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Engine::DrawQuality;

Engine::RenderFrame::MeshDraw Draw(Engine::PrimitiveType type, const Engine::Matrix4x4& matrix,
                                   Engine::Color color) {
    Engine::RenderFrame::MeshDraw draw;
    draw.mesh = Engine::Mesh::Primitive(type);
    draw.matrix = matrix;
    draw.material.color = color;
    return draw;
}

Engine::RenderFrame Scene(int width, int height) {
    Engine::RenderFrame frame;
    Engine::RenderFrame::CameraView view;
    view.position = {0.0f, 4.0f, -8.0f};
    const Engine::Quaternion looking = Engine::Quaternion::Euler(25.0f, 0.0f, 0.0f);
    view.worldToCamera = Engine::Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
                         Engine::Matrix4x4::TRS(view.position, looking, Engine::Vector3::one).Inverse();
    view.projection = Engine::Matrix4x4::Perspective(
        60.0f, static_cast<float>(width) / static_cast<float>(height), 0.3f, 100.0f);
    view.backgroundColor = Engine::Color::black;
    view.pixelWidth = width;
    view.pixelHeight = height;
    frame.meshes.push_back(Draw(Engine::PrimitiveType::Plane, Engine::Matrix4x4::identity,
                                Engine::Color(0.6f, 0.6f, 0.6f, 1.0f)));
    frame.meshes.push_back(
        Draw(Engine::PrimitiveType::Cube,
             Engine::Matrix4x4::TRS({1.5f, 0.5f, 1.0f}, Engine::Quaternion::identity, Engine::Vector3::one),
             Engine::Color::red));
    frame.meshes.push_back(Draw(
        Engine::PrimitiveType::Quad,
        Engine::Matrix4x4::TRS({-1.2f, 1.5f, -3.0f}, looking * Engine::Quaternion::Euler(0.0f, 0.0f, 30.0f),
                               Engine::Vector3::one),
        Engine::Color::white));
    for (int i = 0; i < static_cast<int>(frame.meshes.size()); ++i) {
        view.meshes.push_back(i);
    }
    frame.cameras.push_back(view);
    return frame;
}

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, DrawQuality> qualities = {
        {"high", DrawQuality::High},
        {"no-shadows", DrawQuality::NoShadows},
        {"low", DrawQuality::Low},
        {"three-quarter", DrawQuality::ThreeQuarterResolution},
        {"half", DrawQuality::HalfResolution}};
    int width = 0;
    int height = 0;
    if (argc < 4 || std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: zelto_gl_backend_probe DIRECTORY WIDTHxHEIGHT QUALITY...\n");
        return 2;
    }
    try {
        Engine::GlWindow window("probe", {width, height, true, false});
        Engine::Screen::SetSize(window.drawableWidth(), window.drawableHeight());
        const Engine::RenderFrame frame = Scene(window.drawableWidth(), window.drawableHeight());
        Engine::GlBackend backend;
        std::vector<Engine::GlBackendSettings> every;
        for (const auto& [name, quality] : qualities) {
            every.push_back(Engine::SettingsAt(quality));
        }
        int written = 0;
        std::string applied;
        for (int i = 3; i < argc; ++i) {
            if (std::string(argv[i]) == "warm-up") {
                backend.WarmUp(frame, every);
                continue;
            }
            const auto quality = qualities.find(argv[i]);
            if (quality == qualities.end()) {
                std::fprintf(stderr, "zelto_gl_backend_probe: no quality \"%s\"\n", argv[i]);
                return 2;
            }
            if (quality->first != applied) {
                backend.Apply(Engine::SettingsAt(quality->second));
                applied = quality->first;
            }
            backend.Draw(frame);
            window.Capture().WritePng(std::filesystem::path(argv[1]) /
                                      ("frame-" + std::to_string(written++) + ".png"));
            window.Present();
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zelto_gl_backend_probe: %s\n", error.what());
        return 1;
    }
    return 0;
}
