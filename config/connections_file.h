// The surface connections file: for every zone surface of the model that has
// a connection, what lies on its other side, one row per connection with the
// connection described in words behind it.
//
// Layout:
//   "*connections for " and the model's root name (trimmed)
//   "*Date " and the 24-character date stamp of the moment of writing
//   the number of connections (I7) and "  # number of connections"
//   one row per connection: zone, surface, boundary type, data 1, data 2
//   (5I4), "  # " and the connection's description (CONXLIST, trimmed).
// The writer writes whatever the store holds; only the reader checks ranges.
#pragma once

namespace halv {

// Writes the connections file named in SurfaceConnections from
// SurfaceConnections and ModelSize on unit (the configuration writer passes
// its connections unit, the base file unit + 1), replacing an existing file,
// and closes it. Nothing is opened when the model has no connection.
// status: 0, or the opening status of OPENSEQ when the file could not be
// opened (nothing written). A failed line write shows "Problem writing
// data!", closes the file and ends the writing; the status stays 0.
void write_connections_file(int unit, int& status);

}  // namespace halv
