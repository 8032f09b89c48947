// Identifiers of the history browser's message grid's resources.
#pragma once
