package com.vantorq.orbstrike.host;

/**
 * The phone's side of the game's host seam: the activity's host object implements it and
 * installs itself with {@link OrbNative#install}. The game calls {@link #call} by method name
 * ("WatchVideoBridge", "GetCheckBridge", ...) on its own thread, which is blocked until the
 * call returns: a method that takes time (an ad, a request) starts it and answers at once, and
 * sends its outcome later with {@link OrbNative#post}.
 */
public interface OrbHost {
    /**
     * Runs one host method.
     *
     * @param method the method's name, as the game names it
     * @param args its arguments in order, each a Boolean, Integer, Long, Float or String (null
     *     for none)
     * @return null for no result, or a Boolean, Integer, Long, Float or String; any other class
     *     is a failed call
     * @throws UnsupportedOperationException when the host has no such method (the game logs
     *     "method not found"); any other exception is a failed call carrying its text
     */
    Object call(String method, Object[] args);
}
