package com.vantorq.orbstrike.host;

/**
 * The game's native side, as the Java host sees it. The library holding these methods is the
 * game's own ("main", loaded by the SDL activity), so this class loads nothing itself.
 */
public final class OrbNative {
    /** The class name the game asks for its host by. */
    public static final String HOST_CLASS = "com.vantorq.orbstrike.gameevent.GameEventHandler";

    /** Operations of the game's receiver that {@link #post} may name. */
    public static final String RESPONSE = "Response";
    public static final String RESPONSE_ASYNC = "ResponseAsync";
    public static final String GAME_LOG = "GameLog";
    public static final String SHOW_PRIVATE_DIALOG = "ShowPrivateDialog";

    private OrbNative() {}

    /**
     * Makes host the object the game calls when it asks for className; null removes it (call
     * it so in the activity's onDestroy: the game's calls then fail until the next install). A
     * later install (a new activity) swaps the object behind the same native host, so the game
     * need not look its host up again. The bridge keeps a global reference to host until then.
     *
     * @throws IllegalArgumentException when className is null
     * @throws IllegalStateException when the bridge cannot reach the classes it needs
     */
    public static native void install(String className, OrbHost host);

    /**
     * Queues a message for the game, from any thread: method is one of the receiver's
     * operations ({@link #RESPONSE} with a reply "103:1", {@link #GAME_LOG} with "1", ...) and
     * text its one argument (null: the empty text). The game takes it at the start of its next
     * frame, on its own thread; messages arrive in the order they were posted.
     *
     * @return false when no host is installed or method is null: the message is dropped
     */
    public static native boolean post(String method, String text);
}
