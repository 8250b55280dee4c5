/*
 * Names the entries of one string table as compile-time constants, so a misspelt field stops the
 * build instead of surfacing as a blank label. A caller hands a constant to LocalizedText::Get,
 * which asks the registered source for the text and, in its longer forms, fills in values. The
 * string is the contract with the table: a field may be renamed freely, but a changed string needs
 * the same change in the table. The array at the end repeats the constants by hand in declaration
 * order, and nothing in the language keeps the two lists in step.
 */
#pragma once

#include <array>
#include <string_view>

namespace torvane {

// The key of every player-visible text the code composes, in the "Translations" string table.
// Kept below the services layer because the economy and board code read them too.
struct LocalizationKeys {
  // The constants are const char* rather than string_view because LocalizedText::Get takes a const
  // std::string&, to which a char pointer converts implicitly and a string_view does not.
  // Comparing two of them with == compares addresses, not text; compare through std::string_view,
  // as the elements of All allow.
  static constexpr const char* LevelText = "LEVEL_TEXT";
  // Filling replaces placeholders and copies everything else unchanged, so a plus sign has to
  // stand in the table text or in the value passed. That is why this entry exists beside
  // PercentageText.
  static constexpr const char* PlusPercentageText = "PLUS_PERCENTAGE_TEXT";
  static constexpr const char* PercentageText = "PERCENTAGE_TEXT";
  // The abbreviation is the same in field and string, so a search for the keys spelt LEADERBOARD
  // does not turn this one up.
  static constexpr const char* LBDefaultName = "LB_DEFAULT_NAME";
  static constexpr const char* CompletedText = "COMPLETED_TEXT";
  static constexpr const char* TomorrowText = "TOMORROW_TEXT";
  static constexpr const char* UnlockedText = "UNLOCKED_TEXT";
  // Lookup and filling never change letter case, so a lowercase form needs an entry of its own.
  static constexpr const char* LowercaseFreeText = "LOWERCASE_FREE_TEXT";
  // The four units are looked up one by one. A failed lookup gives the empty text, not the key, so
  // a table that lacks one of them leaves a bare number wherever that unit is joined on.
  static constexpr const char* DayAbbreviation = "DAY_ABBREVIATION";
  static constexpr const char* HourAbbreviation = "HOUR_ABBREVIATION";
  static constexpr const char* MinuteAbbreviation = "MINUTE_ABBREVIATION";
  static constexpr const char* SecondAbbreviation = "SECOND_ABBREVIATION";
  // Three boosts have a trio of keys: a plain one, one ending in _TITLE and one ending in
  // _DESCRIPTION. The plain key is a prefix of the other two, so compare whole keys: a prefix
  // match on BOOST_DESCRIPTION_EXTRA_INCOME finds three entries.
  static constexpr const char* BoostDescriptionExtraIncome = "BOOST_DESCRIPTION_EXTRA_INCOME";
  static constexpr const char* BoostDescriptionExtraIncomeTitle = "BOOST_DESCRIPTION_EXTRA_INCOME_TITLE";
  static constexpr const char* BoostDescriptionExtraIncomeDescription = "BOOST_DESCRIPTION_EXTRA_INCOME_DESCRIPTION";
  static constexpr const char* BoostDescriptionPriceDiscount = "BOOST_DESCRIPTION_PRICE_DISCOUNT";
  static constexpr const char* BoostDescriptionPriceDiscountTitle = "BOOST_DESCRIPTION_PRICE_DISCOUNT_TITLE";
  static constexpr const char* BoostDescriptionPriceDiscountDescription = "BOOST_DESCRIPTION_PRICE_DISCOUNT_DESCRIPTION";
  static constexpr const char* BoostDescriptionClickHelper = "BOOST_DESCRIPTION_CLICK_HELPER";
  static constexpr const char* BoostDescriptionClickHelperTitle = "BOOST_DESCRIPTION_CLICK_HELPER_TITLE";
  static constexpr const char* BoostDescriptionClickHelperDescription = "BOOST_DESCRIPTION_CLICK_HELPER_DESCRIPTION";
  // This boost has the plain key only. Code that builds keys by appending _TITLE or _DESCRIPTION
  // would find no constant for it here.
  static constexpr const char* BoostDescriptionHighGear = "BOOST_DESCRIPTION_HIGH_GEAR";
  // The WARNING_ prefix only groups the names; no code in this struct depends on it. Each message
  // is a separate entry, so rewording one in the table leaves the rest as they are.
  static constexpr const char* WarningAchievementCannotClaimYet = "WARNING_ACHIEVEMENT_CANNOT_CLAIM_YET";
  static constexpr const char* WarningNoAdAvailable = "WARNING_NO_AD_AVAILABLE";
  static constexpr const char* WarningNoInternetConnection = "WARNING_NO_INTERNET_CONNECTION";
  static constexpr const char* WarningGearPurchaseFailedSpace = "WARNING_GEAR_PURCHASE_FAILED_SPACE";
  static constexpr const char* WarningBoardTierMax = "WARNING_BOARD_TIER_MAX";
  static constexpr const char* WarningNotEnoughGem = "WARNING_NOT_ENOUGH_GEM";
  static constexpr const char* WarningNotEnoughMoney = "WARNING_NOT_ENOUGH_MONEY";
  static constexpr const char* WarningComingSoon = "WARNING_COMING_SOON";
  // Carries the WARNING_ prefix although it reports a success, so the prefix cannot be used to
  // tell refusals from confirmations.
  static constexpr const char* WarningPurchaseSuccessful = "WARNING_PURCHASE_SUCCESSFUL";
  static constexpr const char* WarningBlockerCraftToUnlock = "WARNING_BLOCKER_CRAFT_TO_UNLOCK";
  static constexpr const char* WarningMarketCouldntPurchaseGear = "WARNING_MARKET_COULDNT_PURCHASE_GEAR";
  static constexpr const char* WarningGigamergeCouldntMove = "WARNING_GIGAMERGE_COULDNT_MOVE";
  // From here to WarningLeaderboardNameSameAsCurrent there is one entry per reason for turning
  // down a name. A new reason takes a new constant, a line in All and an entry in the table.
  static constexpr const char* WarningLeaderboardNameCannotBeNull = "WARNING_LEADERBOARD_NAME_CANNOT_BE_NULL";
  static constexpr const char* WarningLeaderboardNameChangeCooldown = "WARNING_LEADERBOARD_NAME_CHANGE_COOLDOWN";
  static constexpr const char* WarningLeaderboardNameTooLong = "WARNING_LEADERBOARD_NAME_TOO_LONG";
  static constexpr const char* WarningLeaderboardNameTooShort = "WARNING_LEADERBOARD_NAME_TOO_SHORT";
  static constexpr const char* WarningLeaderboardNameNoSpaces = "WARNING_LEADERBOARD_NAME_NO_SPACES";
  static constexpr const char* WarningLeaderboardNameNoSpecialCharacters = "WARNING_LEADERBOARD_NAME_NO_SPECIAL_CHARACTERS";
  static constexpr const char* WarningLeaderboardNameSameAsCurrent = "WARNING_LEADERBOARD_NAME_SAME_AS_CURRENT";
  static constexpr const char* WarningHustleGearNotReady = "WARNING_HUSTLE_GEAR_NOT_READY";
  static constexpr const char* WarningUnlockBoardsInOrder = "WARNING_UNLOCK_BOARDS_IN_ORDER";
  static constexpr const char* WarningCountdownNotFinished = "WARNING_COUNTDOWN_NOT_FINISHED";
  // The digit is part of the key's name and not an index to count with: 1 and 3 have constants and
  // 2 has none, so a loop that composes these keys from a number would ask for an entry that is
  // not listed here.
  static constexpr const char* AchievementMenu1Detail = "ACHIEVEMENT_MENU_1_DETAIL";
  static constexpr const char* AchievementMenu3Detail = "ACHIEVEMENT_MENU_3_DETAIL";
  static constexpr const char* DeleteGearMenuGearSpec = "DELETE_GEAR_MENU_GEAR_SPEC";
  // Field and string differ here: the code says board tier, the table says MULTIPLIER_MENU. Lookup
  // goes by the string, so bringing it into line with the field name would lose the text unless
  // the table entry is renamed too.
  static constexpr const char* BoardTierMenuCurrentTier = "MULTIPLIER_MENU_CURRENT_TIER";
  // Differs from its string in the same way, and the string also has no word for "Upgrade": search
  // the table for MULTIPLIER_MENU_BENEFIT.
  static constexpr const char* BoardTierMenuUpgradeBenefit = "MULTIPLIER_MENU_BENEFIT";
  static constexpr const char* BoostForSeconds = "BOOST_FOR_SECONDS";
  // How a spaced duration joins a number and its unit ([PLACEHOLDER1] the number, [PLACEHOLDER2] the unit).
  static constexpr const char* SpacedDurationUnit = "SPACED_DURATION_UNIT";
  static constexpr const char* AfkRewardTitle = "AFK_REWARD_TITLE";
  // The upgrades' names as shown; their save names stay the fixed English ones.
  static constexpr const char* UpgradeIncomeName = "UPGRADE_INCOME_NAME";
  // For display only. SaveConversions::FromUpgrade writes Upgrade::Name into the save as it
  // stands, so a translated text placed there would tie the save to the language it was written
  // in.
  static constexpr const char* UpgradeGearSpeedName = "UPGRADE_GEAR_SPEED_NAME";
  static constexpr const char* UpgradeAfkEarnName = "UPGRADE_AFK_EARN_NAME";
  static constexpr const char* UpgradeLuckName = "UPGRADE_LUCK_NAME";
  static constexpr const char* LeaderboardPlayerTab = "LEADERBOARD_PLAYER_TAB";
  static constexpr const char* LeaderboardTopTab = "LEADERBOARD_TOP_TAB";
  static constexpr const char* GearItemName = "GEAR_ITEM_NAME";
  static constexpr const char* TimeWarpItemName = "TIME_WARP_ITEM_NAME";
  static constexpr const char* ConfirmationGemPurchase = "CONFIRMATION_GEM_PURCHASE";
  static constexpr const char* ConfirmationQuitGame = "CONFIRMATION_QUIT_GAME";
  // A notification takes four entries: the channel's name and description, then its own title and
  // text. On Android the channel's name and description appear in the system settings, so they
  // need translating as much as the message does.
  static constexpr const char* NotificationAFKRewardChannelName = "NOTIFICATION_AFK_REWARD_CHANNEL_NAME";
  static constexpr const char* NotificationAFKRewardChannelDescription = "NOTIFICATION_AFK_REWARD_CHANNEL_DESCRIPTION";
  static constexpr const char* NotificationAFKRewardTitle = "NOTIFICATION_AFK_REWARD_TITLE";
  static constexpr const char* NotificationAFKRewardText = "NOTIFICATION_AFK_REWARD_TEXT";
  // A second set of four instead of a shared channel text. Android lets the player switch each
  // channel on or off separately, so the names have to tell the two apart.
  static constexpr const char* NotificationWOFSpinCooldownChannelName = "NOTIFICATION_WOF_SPIN_COOLDOWN_CHANNEL_NAME";
  static constexpr const char* NotificationWOFSpinCooldownChannelDescription = "NOTIFICATION_WOF_SPIN_COOLDOWN_CHANNEL_DESCRIPTION";
  static constexpr const char* NotificationWOFSpinCooldownTitle = "NOTIFICATION_WOF_SPIN_COOLDOWN_TITLE";
  static constexpr const char* NotificationWOFSpinCooldownText = "NOTIFICATION_WOF_SPIN_COOLDOWN_TEXT";
  static constexpr const char* MapMenuHeader = "MAP_MENU_HEADER";
  static constexpr const char* MapMenuBoardTitle = "MAP_MENU_BOARD_TITLE";
  // The settings, rate-the-game and update-available menus.
  static constexpr const char* SettingsTitle = "SETTINGS_TITLE";
  static constexpr const char* SettingsBackground = "SETTINGS_BACKGROUND";
  static constexpr const char* SettingsStorePage = "SETTINGS_STORE_PAGE";
  static constexpr const char* SettingsFeedback = "SETTINGS_FEEDBACK";
  static constexpr const char* SettingsTermsOfService = "SETTINGS_TERMS_OF_SERVICE";
  static constexpr const char* SettingsPrivacyPolicy = "SETTINGS_PRIVACY_POLICY";
  static constexpr const char* MenuClose = "MENU_CLOSE";
  static constexpr const char* RateGameQuestion = "RATE_GAME_QUESTION";
  static constexpr const char* RateGameYes = "RATE_GAME_YES";
  static constexpr const char* RateGameNo = "RATE_GAME_NO";
  static constexpr const char* UpdateAvailableTitle = "UPDATE_AVAILABLE_TITLE";
  static constexpr const char* UpdateAvailableText = "UPDATE_AVAILABLE_TEXT";
  static constexpr const char* UpdateAvailableStorePage = "UPDATE_AVAILABLE_STORE_PAGE";
  static constexpr const char* UpdateAvailableLater = "UPDATE_AVAILABLE_LATER";

  static constexpr const char* TrashCanLabel = "TRASH_CAN_LABEL";

  // Saved tutorial progress is the number of a TutorialState, not one of these strings, so
  // renaming a key here touches the table and leaves saves alone.
  static constexpr const char* TutorialBuyGear = "TUTORIAL_BUY_GEAR";
  static constexpr const char* TutorialMoveGear = "TUTORIAL_MOVE_GEAR";
  static constexpr const char* TutorialMergeGears = "TUTORIAL_MERGE_GEARS";
  static constexpr const char* TutorialTapScreen = "TUTORIAL_TAP_SCREEN";
  // Declared apart from the other Settings keys, and All has it at the same place, between
  // TutorialTapScreen and MenuRowStore. Keeping both lists in one order lets them be compared line
  // by line.
  static constexpr const char* SettingsSound = "SETTINGS_SOUND";
  // The menu row labels have entries separate from the menus' own headings, for example MenuRowMap
  // beside MapMenuHeader and MenuRowSettings beside SettingsTitle, so a row can be shortened
  // without touching the heading.
  static constexpr const char* MenuRowStore = "MENU_ROW_STORE";
  static constexpr const char* MenuRowWheel = "MENU_ROW_WHEEL";
  static constexpr const char* MenuRowAchievements = "MENU_ROW_ACHIEVEMENTS";
  static constexpr const char* MenuRowMap = "MENU_ROW_MAP";
  // Here the string does say BOARD_TIER, unlike the MULTIPLIER_MENU strings of the board tier
  // menu.
  static constexpr const char* MenuRowBoardTier = "MENU_ROW_BOARD_TIER";
  static constexpr const char* MenuRowLeaderboard = "MENU_ROW_LEADERBOARD";
  static constexpr const char* MenuRowSettings = "MENU_ROW_SETTINGS";
  // Add a new key above All: the initializer of a static member sees only members declared before
  // it. Then add it to All as well; a key left out still compiles and works, but checks over the
  // table skip it.
  static constexpr const char* MenuRowAutomaticMerge = "MENU_ROW_AUTOMATIC_MERGE";

  // Every key above, for checks over the whole table.
  static constexpr auto All = std::to_array<std::string_view>({
      LevelText,
      PlusPercentageText,
      PercentageText,
      LBDefaultName,
      CompletedText,
      TomorrowText,
      UnlockedText,
      LowercaseFreeText,
      DayAbbreviation,
      HourAbbreviation,
      MinuteAbbreviation,
      SecondAbbreviation,
      BoostDescriptionExtraIncome,
      BoostDescriptionExtraIncomeTitle,
      BoostDescriptionExtraIncomeDescription,
      BoostDescriptionPriceDiscount,
      BoostDescriptionPriceDiscountTitle,
      BoostDescriptionPriceDiscountDescription,
      BoostDescriptionClickHelper,
      BoostDescriptionClickHelperTitle,
      BoostDescriptionClickHelperDescription,
      BoostDescriptionHighGear,
      WarningAchievementCannotClaimYet,
      WarningNoAdAvailable,
      WarningNoInternetConnection,
      WarningGearPurchaseFailedSpace,
      WarningBoardTierMax,
      WarningNotEnoughGem,
      WarningNotEnoughMoney,
      WarningComingSoon,
      WarningPurchaseSuccessful,
      WarningBlockerCraftToUnlock,
      WarningMarketCouldntPurchaseGear,
      WarningGigamergeCouldntMove,
      WarningLeaderboardNameCannotBeNull,
      WarningLeaderboardNameChangeCooldown,
      WarningLeaderboardNameTooLong,
      WarningLeaderboardNameTooShort,
      WarningLeaderboardNameNoSpaces,
      WarningLeaderboardNameNoSpecialCharacters,
      WarningLeaderboardNameSameAsCurrent,
      WarningHustleGearNotReady,
      WarningUnlockBoardsInOrder,
      WarningCountdownNotFinished,
      AchievementMenu1Detail,
      AchievementMenu3Detail,
      DeleteGearMenuGearSpec,
      BoardTierMenuCurrentTier,
      BoardTierMenuUpgradeBenefit,
      BoostForSeconds,
      SpacedDurationUnit,
      AfkRewardTitle,
      UpgradeIncomeName,
      UpgradeGearSpeedName,
      UpgradeAfkEarnName,
      UpgradeLuckName,
      LeaderboardPlayerTab,
      LeaderboardTopTab,
      GearItemName,
      TimeWarpItemName,
      ConfirmationGemPurchase,
      ConfirmationQuitGame,
      NotificationAFKRewardChannelName,
      NotificationAFKRewardChannelDescription,
      NotificationAFKRewardTitle,
      NotificationAFKRewardText,
      NotificationWOFSpinCooldownChannelName,
      NotificationWOFSpinCooldownChannelDescription,
      NotificationWOFSpinCooldownTitle,
      NotificationWOFSpinCooldownText,
      MapMenuHeader,
      MapMenuBoardTitle,
      SettingsTitle,
      SettingsBackground,
      SettingsStorePage,
      SettingsFeedback,
      SettingsTermsOfService,
      SettingsPrivacyPolicy,
      MenuClose,
      RateGameQuestion,
      RateGameYes,
      RateGameNo,
      UpdateAvailableTitle,
      UpdateAvailableText,
      UpdateAvailableStorePage,
      UpdateAvailableLater,
      TrashCanLabel,
      TutorialBuyGear,
      TutorialMoveGear,
      TutorialMergeGears,
      TutorialTapScreen,
      SettingsSound,
      MenuRowStore,
      MenuRowWheel,
      MenuRowAchievements,
      MenuRowMap,
      MenuRowBoardTier,
      MenuRowLeaderboard,
      MenuRowSettings,
      MenuRowAutomaticMerge,
  });
};

}  // namespace torvane
