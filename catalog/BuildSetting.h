#pragma once

#include <map>
#include <string>

// The build's settings, read once from the shipped asset
// "Vantorra/BuildSetting". Secrets (the attribution token and secret, the
// error reporter's bot token) are never shipped: they come from the
// environment (WENDLE_ATTRIBUTION_KEY, WENDLE_ATTRIBUTION_SECRET,
// WENDLE_SLACK_TOKEN) or from the untracked file
// "assets/Vantorra/BuildSetting.local.json", which may also override any other
// value. The bot token is read only from there (or the environment), never
// from the shipped asset, and only a development build keeps it. A missing or
// broken asset is logged and every value keeps its default (not a
// development build).
namespace Vantorra::BuildTools {

class BuildSetting {
public:
    static BuildSetting& singleton();
    // Reads the settings again (tests change the asset or environment).
    static void Reload();

    static bool IS_DEV();
    static const std::string& CODE();
    static const std::string& ATTRIBUTION_KEY();
    static const std::string& ATTRIBUTION_SECRET();
    static const std::string& APPLE_STORE_ID();
    static const std::string& SLACK();
    static const std::string& SLACK_TOKEN();
    static const std::string& SLACK_HOST();
    static const std::string& INTERSTITIAL_AD_ID();
    static const std::string& BANNER_AD_ID();
    static const std::string& REWARDED_AD_ID();
    static const std::string& APPOPEN_AD_ID();
    // Resource path of the partner's logo sprite; empty when there is none.
    static const std::string& PartnerLogo();
    // False until the settings were loaded.
    static bool IS_ON_DEBUGLOG_AT_RELEASEMODE();
    // The address of a document page by its name in "_pageUrls" (the
    // consent clauses' terms and privacy pages, one per clause and
    // language); empty when the build names no such page.
    static std::string PageUrl(const std::string& name);

    bool _dev = false;
    std::string _code;
    std::string _attribution;
    std::string _attribution_secret;
    std::string _apple_store_id;
    std::string _slack;
    std::string _slack_token;
    std::string _slack_host;
    std::string _interstitial_aos, _banner_aos, _rewardedVideo_aos, _appopen_ads_aos;
    std::string _appopen_ads_ios, _interstitial_ios, _banner_ios, _rewardedVideo_ios;
    std::string _partnerLogo;
    bool _isOnDebugLogAtReleaseMode = false;
    std::string _realtimeDatabaseUrl;
    std::map<std::string, std::string> _pageUrls;

private:
    void Load();
    bool loaded = false;
};

} // namespace Vantorra::BuildTools
