/*
 * Builds the long-lived services as children of one stretched node, handing each what it needs as
 * it is made: the mixer backend to the sounds, a scale callback to the effects and the finished
 * card to the ads manager, which is then started and stepped once per frame.
 */
#include "presentation/GameServices.h"

#include "controller/StageGameManager.h"
#include "online/AdProviders.h"
#include "presentation/UIManager.h"

GameServices& GameServices::Install(engine::Application& app, const AdsSettings& ads) {
    return app.Scenes().Persistent().AddChild<GameServices>(app, ads);
}

GameServices::GameServices(engine::Application& app, const AdsSettings& ads)
    : engine::Node("GameServices"), backend_(app.GetAudio()) {
    SetRect(engine::RectTransform::Stretched());
    sound_ = &AddChild<SoundManager>(backend_, StageGameManager::AccessPlayerData());
    effects_ = &AddChild<EffectManager>(app.Tasks(), [&app] {
        // Looked up at each call, so a UI manager made later is still found; until then the canvas
        // scale serves both axes.
        if (const UIManager* ui = UIManager::Instance()) return ui->GetCanvasMultiple_ByBaseSize();
        return engine::Vec2{app.CanvasScale(), app.CanvasScale()};
    });
    effects_->AddGameEffects(app.Sprites(), app.GetMedia().GetRenderer());
    // Last child: the card covers the effects too.
    adCard_ = &AddChild<HouseAdCard>([&app] { return app.Time().unscaledDeltaTime; });
    ads_ = CreateAdsManager(ads, adCard_);
    ads_->Start();
}

void GameServices::Update(float) {
    ads_->Update();
}
