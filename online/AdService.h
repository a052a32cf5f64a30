#pragma once
// The second advertising service, the fallback of AdsManager: a listener registered once, an
// initialisation with the game id, then placements asked whether they are ready and shown. A
// shown placement reports how it ended: watched to the end, skipped, or failed.

#include <string_view>

enum class ShowResult { Finished, Skipped, Failed };

class AdServiceListener {
public:
    virtual ~AdServiceListener() = default;
    virtual void OnAdsReady(std::string_view placementId) = 0;
    virtual void OnAdsError(std::string_view message) = 0;
    virtual void OnAdsDidStart(std::string_view placementId) = 0;
    virtual void OnAdsDidFinish(std::string_view placementId, ShowResult result) = 0;
};

class AdService {
public:
    virtual ~AdService() = default;

    // The listener is borrowed; it deregisters before it goes (RemoveListener).
    virtual void AddListener(AdServiceListener& listener) = 0;
    virtual void RemoveListener(AdServiceListener& listener) = 0;
    virtual void Initialize(std::string_view gameId) = 0;
    virtual bool IsReady(std::string_view placementId) const = 0;
    virtual void Show(std::string_view placementId) = 0;
};
