#include "app/Game.h"
#include "reeldebt/BuildPaths.h"

#include "app/AutoPlayer.h"
#include "app/GameSoundBank.h"
#include "app/ScriptedInput.h"
#include "app/StopSignals.h"
#include "catalogue/ContentLoader.h"
#include "catalogue/GameContent.h"
#include "effects/GameEffects.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "online/AccountService.h"
#include "online/AdsSettings.h"
#include "online/AnalysticManager.h"
#include "online/EventLog.h"
#include "online/EventUpload.h"
#include "online/GoogleLogin.h"
#include "online/NetworkWWW.h"
#include "persistence/DataManager.h"
#include "persistence/SaveSettings.h"
#include "presentation/GameServices.h"
#include "presentation/GameSettings.h"
#include "presentation/InlineSprites.h"
#include "presentation/IntroScene.h"
#include "presentation/MainScene.h"
#include "presentation/TutorialScene.h"
#include "progression/QuestManager.h"
#include "rulecore/RandomSources.h"
#include "run/DescriptionBuilder.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::string ContentFolder(const LaunchOptions& options) {
    if (!options.content.empty()) return options.content;
    if (const char* env = std::getenv("REELDEBT_CONTENT"); env && *env) return env;
    return REELDEBT_DEFAULT_CONTENT_DIR;
}

}  // namespace

engine::MediaConfig MediaConfigFor(const LaunchOptions& options) {
    engine::MediaConfig config;
    config.offscreen = options.offscreen;
    config.windowSize = {options.width, options.height};
    config.title = "빚 갚는 슬롯 (Reel Debt)";
    config.contentRoot = ContentFolder(options);
    config.fonts = engine::FontPaths::FromSettings(options.settings);
    return config;
}

void RegisterGameScenes(engine::SceneManager& scenes, const std::string& contentFolder) {
    // The title's demonstration is read each time the title opens, as the tutorial's pages are. A
    // file with problems (reeldebt-lab check lists them) plays what could be read.
    scenes.Register(IntroScene::kName, [contentFolder] {
        std::vector<ContentError> problems;
        IntroAnimationScript animation = IntroAnimationScript::Read(contentFolder, problems);
        for (const ContentError& problem : problems)
            engine::LogWarning("title demonstration: " + problem.ToString());
        return std::make_unique<IntroScene>(std::move(animation));
    });
    scenes.Register(MainScene::kName, [] { return std::make_unique<MainScene>(); });
    // The pages are read each time the tutorial opens, so an author sees an edit at once.
    scenes.Register(TutorialScene::kName, [contentFolder] {
        return std::make_unique<TutorialScene>(
            TutorialScript::Read(std::filesystem::path(contentFolder) / TutorialScript::kFileName));
    });
}

bool LoadGameContent(engine::Application& app, const LaunchOptions& options) {
    const ContentLoadResult loaded = ContentLoader::Load(ContentFolder(options), GameEffects());
    if (!loaded.Ok()) {
        for (const ContentError& error : loaded.errors)
            std::fprintf(stderr, "reeldebt: %s\n", error.ToString().c_str());
        return false;
    }
    GameContent::Install(loaded.content);
    std::vector<ContentError> questErrors;
    auto quests = std::make_shared<QuestManager>(QuestManager::Load(ContentFolder(options), questErrors));
    for (const ContentError& error : questErrors)
        std::fprintf(stderr, "reeldebt: %s\n", error.ToString().c_str());
    if (!questErrors.empty()) return false;
    QuestManager::Install(std::move(quests));
    FillInlineSprites(app.InlineSprites(), *loaded.content);
    app.Text().SpritesChanged();
    return true;
}

// The record server named by the "server-url" setting (none: the game plays offline) and where
// the signed-in account is kept.
void ConfigureRecordServer(const engine::Settings& settings) {
    NetworkWWW::Configure(settings.GetString("server-url"));
    GoogleLogin::Configure(settings.GetString("oidc-issuer"), settings.GetString("oidc-client-id"));
    const engine::DataDirectory data(settings);
    if (!data.Path().empty()) AccountService::DefaultInstance().Open(data.Path() / "Account");
}

std::unique_ptr<engine::Application> CreateGame(const LaunchOptions& options) {
    if (options.seed) RandomSources::Seed(*options.seed);
    // Where the saves go and under which key; the title scene loads them when it first opens.
    ConfigureSaves(options.settings);
    DataManager::InstallLocalSaves();
    ConfigureRecordServer(options.settings);
    auto app = std::make_unique<engine::Application>(MediaConfigFor(options));
    // Item records expand their description tokens ("[Item_Slime]") through the run's builder.
    InstallDescriptionBuilder();
    // The player's own choices on this device (the play speed), with --speed=... over them.
    const engine::DataDirectory data(options.settings);
    GameSettings::Install(
        data.Path().empty() ? std::filesystem::path() : data.Path() / GameSettings::kFileName,
        options.settings);
    LoadGameContent(*app, options);
    // Every scene paints its own full-screen background, so the viewport is not filled first (a
    // transparent clear colour draws nothing): one full-screen fill less in every frame.
    app->SetClearColor(engine::Color::Hex(0x120A2E, 0));
    AddGameSounds(app->GetAudio());
    GameServices::Install(*app, AdsSettings::FromSettings(options.settings));
    RegisterGameScenes(app->Scenes(), ContentFolder(options));
    app->Scenes().Load(IntroScene::kName);
    return app;
}

std::unique_ptr<EventLog> OpenEventLog(const engine::Settings& settings) {
    const engine::DataDirectory data(settings);
    if (data.Path().empty()) return nullptr;
    auto log = std::make_unique<EventLog>(data.Path());
    // With a record server the batches also go there, as the signed-in account.
    if (const std::string server = settings.GetString("server-url"); !server.empty()) {
        log->OnBatch([upload = std::make_shared<EventUpload>(server)](const std::vector<std::string>& lines) {
            upload->Send(lines);
        });
    }
    return log;
}

int RunGame(const LaunchOptions& options) {
    // First, so that SDL keeps these handlers instead of turning the signals into a window close
    // (which the title screen answers with its quit question).
    const StopSignals stopSignals;
    const engine::Vec2i window{options.width, options.height};
    ScriptedInput script;
    if (!options.input.empty()) {
        script = ScriptedInput::Read(options.input, window);
        if (!script.error.empty()) {
            std::fprintf(stderr, "reeldebt: --input %s: %s\n", options.input.c_str(), script.error.c_str());
            return 2;
        }
    }
    // Connected before the first frame: the title reports the game's start on it.
    const std::unique_ptr<EventLog> events = OpenEventLog(options.settings);
    const AnalysticManager::ScopedService analytics(events ? events->AsService()
                                                           : AnalysticManager::Service{});
    std::unique_ptr<engine::Application> app;
    try {
        app = CreateGame(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "reeldebt: %s\n", e.what());
        return 1;
    }
    std::unique_ptr<AutoPlayer> autoplay;
    if (options.autoplay) {
        autoplay = std::make_unique<AutoPlayer>(*app);
        app->Loop().OnUpdate([&autoplay](const engine::FrameTime&) { autoplay->Tick(); });
    }
    std::unique_ptr<ScriptedInputPlayer> player;
    if (!options.input.empty())
        player = std::make_unique<ScriptedInputPlayer>(*app, std::move(script), window);
    // A stop signal ends the game at the end of its frame, like the frame count does.
    app->Loop().OnUpdate([&app](const engine::FrameTime&) {
        if (StopSignals::Received()) app->Quit();
    });
    // The first frame opens IntroScene (loads happen at the end of a frame).
    if (options.frames > 0) {
        // Run(0) would mean "until quit": a single frame is only the last one below.
        if (options.frames > 1) app->Run(options.frames - 1);
        if (!options.screenshot.empty()) app->RequestScreenshot(options.screenshot);
        if (!app->IsQuitting()) app->RunFrame();
    } else {
        app->Run();
    }
    // However the game ends (the window closed, a signal, the frame count reached), the profile
    // is written once more; the scene saves the run as it unloads.
    DataManager::SaveLocalPlayerData();
    if (const auto& error = app->ScreenshotError()) {
        std::fprintf(stderr, "reeldebt: %s\n", error->c_str());
        return 1;
    }
    return 0;
}
