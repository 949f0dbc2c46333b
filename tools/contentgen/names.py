"""Every content name the game can ask for, with the composed names expanded.

This module is the single source of truth for what the generator must
produce; `manifest()` turns it into assets/manifest.json, which tests and
the C++ side iterate. Keep the rules here readable: each composed family is
written as the rule the game code uses to build it.
"""

COLOURS = ["red", "yellow", "blue", "purple", "green", "orange"]  # GameColours 0..5
CAPITALS = [c.capitalize() for c in COLOURS]
RGB = {
    "red": (226, 51, 32),
    "yellow": (251, 223, 36),
    "blue": (81, 209, 251),
    "purple": (188, 57, 251),
    "green": (120, 251, 31),
    "orange": (226, 116, 28),
}
GREY = (160, 164, 172)
DIGITS = [str(d) for d in range(10)]

# Folders every profile searches first, then the profile's own.
COMMON_PATHS = ["common", "json", "sfx", "fonts", "particles"]

# Display profiles: an example frame size, the folders appended, and the
# density (texels per master unit) of the first profile folder that holds art.
PROFILES = [
    {"id": "sixplus", "frame": [1080, 1920], "folders": ["sixplus"]},
    {"id": "hd16x9", "frame": [720, 1280], "folders": ["hd"]},
    {"id": "ipadhd", "frame": [1536, 2048], "folders": ["ipadhd"]},
    {"id": "ipad", "frame": [768, 1024], "folders": ["ipad", "hd"]},
    {"id": "hdOther", "frame": [480, 800], "folders": ["hd", "retina35"]},
    {"id": "hdOtherX", "frame": [1125, 2436], "folders": ["iphonex", "hd", "retina35"]},
    {"id": "sd", "frame": [320, 480], "folders": ["sd", "non169sd"]},
    {"id": "sdX", "frame": [300, 650], "folders": ["iphonex", "sd", "non169sd"]},
]

# Folders that receive density-dependent art and the density each gets.
# Master units are texels at 1.0 (a 2048-wide tablet); the others follow the
# base scale of their profile so a sprite's texels roughly match screen pixels.
ART_FOLDERS = {"ipadhd": 1.0, "sixplus": 0.75, "iphonex": 0.75, "hd": 0.5, "sd": 0.25}
# Searched only after a folder that already holds every file; kept empty.
EMPTY_FOLDERS = ["ipad", "retina35", "non169sd"]
ALL_FOLDERS = COMMON_PATHS + ["iphonex", "sixplus", "hd", "ipadhd", "ipad", "retina35", "sd", "non169sd"]

# ---------------------------------------------------------------- skeletons
ROCKET_SKINS = COLOURS + ["grey"]
ROCKET_REQ = {
    "bones": ["particleBone", "particleBone2", "contact"],
    "skins": ROCKET_SKINS,
    "animations": ["touch", "release", "idle"],
}
FALLING_REQ = {"bones": ["contact"], "skins": COLOURS, "animations": ["rotate"]}
DIGIT_REQ = {"bones": [], "skins": DIGITS, "animations": []}

SHIP_FILES = ["defaultRocket.json", "xmasRocket.json", "CNY.json"] + [
    "rocket%d.json" % n for n in range(1, 20)
]

# The skeletons a round draws at once, in the order the atlas packer keeps them
# together: one texture page for all of them lets a frame draw them in a few
# draws. The ships follow (one of them is always in flight), then the rest.
ROUND_SKELETONS = ["asteroid.json", "meteor.json", "mine.json", "multi.json", "coinAsteroid.json",
                   "coinMeteor.json", "defaultRocket.json", "scoreTab1.json", "scoreTab10.json",
                   "scoreTab100.json", "scoreTab1000.json", "coinTab.json", "scoreTags.json",
                   "countdown1.json", "countdown2.json", "countdown3.json", "rainbow.json"]


def skeleton_requirements():
    req = {}
    for f in SHIP_FILES:
        req[f] = ROCKET_REQ
    for f in ["asteroid.json", "meteor.json", "lantern.json", "multi.json",
              "coinAsteroid.json", "coinMeteor.json", "redEnvelope.json"]:
        req[f] = FALLING_REQ
    req["mine.json"] = {"bones": ["contact"], "skins": COLOURS, "animations": ["idle"]}
    for f in ["scoreTab1.json", "scoreTab10.json", "scoreTab100.json",
              "scoreTab1000.json", "coinTab.json"]:
        req[f] = DIGIT_REQ
    for f in ["countdown1.json", "countdown2.json", "countdown3.json", "rainbow.json"]:
        req[f] = {"bones": [], "skins": COLOURS, "animations": []}
    req["capsule.json"] = {"bones": [], "skins": COLOURS, "animations": ["open"]}
    req["gumball.json"] = {"bones": ["capsule"], "skins": COLOURS,
                           "animations": ["demo", "play"]}
    req["godrays.json"] = {"bones": [], "skins": [], "animations": ["scale", "idle"]}
    req["hourglass.json"] = {"bones": [], "skins": [], "animations": ["hourglass"]}
    req["logo.json"] = {"bones": [], "skins": [],
                        "animations": ["idle", "hide", "idleJapanese", "hideJapanese"]}
    req["tuteHand.json"] = {"bones": [], "skins": [], "animations": [
        "tap", "drag", "drop", "dragYellow", "dragBlue", "dragRed",
        "changeOrange", "changeGreen", "changePurple"]}
    req["scoreTags.json"] = {"bones": [], "skins": [], "animations": ["+10", "+20", "+50"]}
    req["rainbow.json"] = {"bones": [], "skins": [], "animations": ["entry", "destroy"]}
    return {k: {kk: list(vv) for kk, vv in v.items()} for k, v in sorted(req.items())}


# The skeletons parsed by the splash preload, in the order the game uses.
PRELOAD = ["hourglass.json", "asteroid.json", "capsule.json", "coinAsteroid.json",
           "coinMeteor.json", "coinTab.json", "scoreTab1.json", "scoreTab10.json",
           "scoreTab100.json", "scoreTab1000.json", "countdown1.json", "countdown2.json",
           "countdown3.json", "gumball.json", "defaultRocket.json", "logo.json",
           "godrays.json", "meteor.json", "mine.json", "tuteHand.json", "scoreTags.json",
           "rainbow.json", "multi.json"]

# ---------------------------------------------------------------- sprite frames
MODE_SUFFIXES = [".png", "Blank.png"]

S1_FRAMES = sorted(
    ["TITLEplayButton.png", "TITLEgachaButton.png", "TITLEsettingsButton.png",
     "TITLErocketsButton.png", "TITLEworldRankBar.png",
     "TITLEmusicTab.png", "TITLEmusicTabOff.png", "TITLEsfxTab.png", "TITLEsfxTabOff.png",
     "TITLEcreditsTab.png", "TITLEchievoTab.png", "TITLEchievoTabAndroid.png",
     "TITLEnotifTab.png", "TITLEnotifTabOff.png", "TITLEmarksTab.png", "TITLEmarksTabOff.png",
     "TITLEleaderboardTab.png",
     "TITLEleaderboardTabAndroid.png", "dice.png", "equipTick.png",
     "modeBackButton.png", "CNYmodeLockedBlank.png", "CNYmodeButtonBlank.png",
     "playGamesButton.png", "gameoverBackButton.png", "gameoverPlayButton.png",
     "gachaPayButton.png", "tickButton.png",
     "Xbutton.png", "Xbutton2.png", "bgAsteroid.png", "bgRocket.png"]
    + ["classicModeButton" + s for s in MODE_SUFFIXES]
    + ["meteorModeButton" + s for s in MODE_SUFFIXES]
    + ["meteorModeLocked" + s for s in MODE_SUFFIXES]
)

S2_FRAMES = sorted(
    ["HelloWorld.png", "rocketPad.png", "pauseButton.png", "PAUSErestart.png",
     "PAUSEresume.png", "PAUSEquit.png", "circle.png", "coin.png", "coinUI.png",
     "bgMeteor.png", "bgLantern.png", "gameoverShareButtonAndroid.png",
     "gameoverFreeGift.png", "gameoverEarnCoins.png", "exclamationPanel.png",
     "RVbutton.png", "IAP1.png", "sharePanel.png", "sharePanelMeteor.png",
     "tutePanel1.png", "tutePanel2.png", "tutePanel3.png", "TUTEx.png",
     "TUTErainbow.png", "blank.png", "credits.png", "freeGiftPanel.png", "extraLifePanel.png"]
    + ["TUTErocket" + c + "1.png" for c in CAPITALS]
    + ["colourMark" + c + ".png" for c in CAPITALS]
)

SPLASH_FRAMES = ["splash.png"]

SHEETS = {"s1.plist": S1_FRAMES, "s2.plist": S2_FRAMES, "splash.plist": SPLASH_FRAMES}

# Names the game may load as plain image files rather than sheet frames; they
# exist both ways so either lookup works.
LOOSE_IMAGES = {"HelloWorld.png": "common", "blank.png": "common"}

# ---------------------------------------------------------------- particles
TRAIL_SHIPS = ["", "7", "8", "9", "10", "11", "12", "14"]  # "" = every other ship


def particle_files():
    names = []
    for ship in TRAIL_SHIPS:
        names += ["rocket%sMove%s.plist" % (ship, c) for c in CAPITALS]
    for prefix in ["rocket", "rocket10", "asteroid", "meteor"]:
        names += ["%sExplode%s.plist" % (prefix, c) for c in CAPITALS]
    for i in range(1, 11):
        names += ["worldRank%dup.plist" % i, "worldRank%ddown.plist" % i]
    names += ["confetti%s.plist" % c for c in CAPITALS]
    names += ["failBarrierTop.plist", "failBarrierBottom.plist"]
    return sorted(set(names))


# ---------------------------------------------------------------- sounds
SFX = ["rocketLaunch1", "rocketLaunch2", "rocketLaunch3", "rocketExplode1",
       "rocketExplode2", "rocketExplode3", "coinCollect", "counterBeep", "gachaPrizeOpen",
       "gachaPrizeLand", "gachaHandle", "gachaCapsuleToss", "gachaNew", "gachaDupe",
       "mineExplode", "gameoverExplode", "buttonPress", "coinsAwarded", "CNYlaunch1",
       "CNYlaunch2", "CNYlaunch3"]
MUSIC = ["titleLoop", "gameTrack1", "gameTrack2", "gameTrack3", "gameTrack4",
         "gameTrack5", "CNY"]  # music ids 1..7

# ---------------------------------------------------------------- fonts
FONT_FILES = {
    "text.fnt": "fonts", "text.png": "fonts", "score.fnt": "fonts", "score.png": "fonts",
    "cjk.otf": "fonts", "rounded.ttf": "fonts", "MTLmr3m.ttf": "fonts", "fonts/arial.ttf": "",
}
FONT_SAMPLES = {
    "digits": "0123456789",
    "latin": "The quick brown fox jumps over the lazy dog! ÀÉÎÕÜ àéîõüçñß ¿¡",
    "cyrillic": "Съешь же ещё этих мягких французских булок",
    "cjk": "世界排名 ゲーム 게임 新しい",
}


def manifest():
    """The machine-readable table tests iterate (written to assets/manifest.json)."""
    files = {}
    for name in SHIP_FILES + list(skeleton_requirements()):
        files[name] = "json"
    for name in particle_files():
        files[name] = "particles"
    for name in SFX + MUSIC:
        files[name + ".ogg"] = "sfx"
    for name, folder in FONT_FILES.items():
        files[name] = folder
    for name, folder in LOOSE_IMAGES.items():
        files[name] = folder
    art = ["spine.atlas"] + sorted(SHEETS) + ["splash.png"]
    profiles = []
    for p in PROFILES:
        paths = COMMON_PATHS + (["iphonex"] if p["frame"][1] / p["frame"][0] >= 2.16 else [])
        paths = paths + [f for f in p["folders"] if f not in paths]
        first_art = next(f for f in paths if f in ART_FOLDERS)
        profiles.append({"id": p["id"], "frame": p["frame"], "searchPaths": paths,
                         "artFolder": first_art, "density": ART_FOLDERS[first_art]})
    return {
        "comment": "Generated from tools/contentgen/names.py; every name the game asks for.",
        "profiles": profiles,
        "artFolders": ART_FOLDERS,
        "emptyFolders": EMPTY_FOLDERS,
        "files": dict(sorted(files.items())),
        "artFiles": art,
        "sheets": SHEETS,
        "skeletons": skeleton_requirements(),
        "preload": PRELOAD,
        "particles": particle_files(),
        "sounds": {"effects": SFX, "music": MUSIC},
        "fontSamples": FONT_SAMPLES,
    }
