-- Earnings.
INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, PRIORIDAD, FACTOR, POL_PERIOD, POL_DEF) VALUES
  ('1001', 'Sueldo básico', 'Sueldo', 10, 1, 'SUELD', 'SUELD'),
  ('1002', 'Salario integral', 'Salario integral', 10, 1, 'SUELD', 'SUELD'),
  ('1003', 'Apoyo de sostenimiento de aprendices', 'Apoyo aprendiz', 10, 1, 'SUELD', 'SUELD'),
  ('1010', 'Auxilio de transporte', 'Aux. transporte', 25, 1, 'AUXTR', 'AUXTR'),
  ('1101', 'Hora extra diurna', 'Extra diurna', 15, 1.25, 'HEXTR', 'HEXTR'),
  ('1102', 'Hora extra nocturna', 'Extra nocturna', 15, 1.75, 'HEXTR', 'HEXTR'),
  ('1103', 'Hora extra festiva diurna', 'Extra fest. diurna', 15, 2, 'HEXTR', 'HEXTR'),
  ('1104', 'Hora extra festiva nocturna', 'Extra fest. nocturna', 15, 2.5, 'HEXTR', 'HEXTR'),
  ('1110', 'Recargo nocturno', 'Recargo nocturno', 15, 0.35, 'HEXTR', 'HEXTR'),
  ('1111', 'Recargo dominical y festivo', 'Recargo festivo', 15, 0.75, 'HEXTR', 'HEXTR'),
  ('1201', 'Comisiones por ventas', 'Comisiones', 20, 0.02, 'COMIS', 'COMIS'),
  ('1202', 'Bonificación ocasional', 'Bonificación', 20, 0, '', ''),
  ('1203', 'Auxilio de alimentación', 'Aux. alimentación', 20, 0, '', ''),
  ('1301', 'Incapacidad por enfermedad general', 'Incapacidad', 5, 0.6667, 'INCAP', ''),
  ('1302', 'Licencia de maternidad o paternidad', 'Licencia', 5, 1, 'INCAP', ''),
  ('1401', 'Vacaciones disfrutadas', 'Vacaciones', 5, 1, 'VACAC', ''),
  ('1402', 'Vacaciones compensadas en dinero', 'Vacaciones en dinero', 30, 1, '', 'VACAC'),
  ('1501', 'Prima de servicios', 'Prima', 30, 1, 'PRIMA', 'PRIMA'),
  ('1502', 'Cesantías', 'Cesantías', 35, 1, '', 'CESAN'),
  ('1503', 'Intereses sobre las cesantías', 'Int. cesantías', 40, 0.12, 'INTCE', 'INTCE'),
  ('1601', 'Indemnización por despido', 'Indemnización', 45, 1, '', 'INDEM');
UPDATE CPT SET TIPO = '1';

-- Deductions.
INSERT INTO CPT (TIPO, CONCEPTO, DESCRIPCION, DES_CORTA, PRIORIDAD, FACTOR, POL_PERIOD, POL_DEF) VALUES
  ('2', '2001', 'Aporte a salud', 'Salud', 50, 0.04, 'SEGSO', 'SEGSO'),
  ('2', '2002', 'Aporte a pensión', 'Pensión', 50, 0.04, 'SEGSO', 'SEGSO'),
  ('2', '2003', 'Fondo de solidaridad pensional', 'Solidaridad', 55, 0.01, 'SEGSO', 'SEGSO'),
  ('2', '2010', 'Retención en la fuente', 'Retención', 60, 0, 'RETFT', 'RETFT'),
  ('2', '2101', 'Embargo judicial', 'Embargo', 70, 0.2, 'EMBAR', 'EMBAR'),
  ('2', '2201', 'Préstamo de la empresa', 'Préstamo', 80, 0, 'CUOTA', 'CUOTA'),
  ('2', '2202', 'Libranza bancaria', 'Libranza', 85, 0, 'CUOTA', ''),
  ('2', '2301', 'Ahorro en el fondo de empleados', 'Ahorro fondo', 90, 0.05, 'CUOTA', ''),
  ('2', '2401', 'Cuota sindical', 'Cuota sindical', 75, 0.01, 'CUOTA', '');

UPDATE CPT SET DSCT_PEND = 'N', MOD_PREST = 'N', MOD_AHORRO = 'N', ACUMULA = 'P', PRIOR_DEF = PRIORIDAD;
UPDATE CPT SET TIEMPO = 240, POL_PPTO = 'PPTO' WHERE POL_PERIOD = 'SUELD';
UPDATE CPT SET VALOR = 162000 WHERE CONCEPTO = '1010';
UPDATE CPT SET VALOR = 9500 WHERE CONCEPTO = '1203';
UPDATE CPT SET AGRUP_TRAB = 'COMISION' WHERE CONCEPTO = '1201';
UPDATE CPT SET POL_CONSOL = 'CONSO', POL_FNOM = POL_DEF WHERE CONCEPTO IN ('1402', '1501', '1502', '1503');
UPDATE CPT SET MOD_PREST = 'S', DSCT_PEND = 'S', POL_RESTRIC = 'TOPE' WHERE CONCEPTO IN ('2201', '2202');
UPDATE CPT SET MOD_AHORRO = 'S', AGRUP_TRAB = 'FONDO', DATO = 'SI' WHERE CONCEPTO = '2301';

INSERT INTO ASO (ASOCIACION, DESCRIPCION) VALUES
  ('AFP', 'Fondo de pensiones'), ('BAN', 'Banco'), ('EPS', 'Entidad promotora de salud'),
  ('FON', 'Fondo de empleados'), ('SIN', 'Sindicato');
INSERT INTO ASCP (ASOCIACION, CONCEPTO) VALUES
  ('EPS', '1301'), ('EPS', '1302'), ('EPS', '2001'), ('AFP', '1502'), ('AFP', '2002'), ('AFP', '2003'),
  ('BAN', '2202'), ('FON', '2202'), ('FON', '2301'), ('SIN', '2401');
UPDATE CPT SET ASOCIACION = (SELECT min(ASOCIACION) FROM ASCP WHERE ASCP.CONCEPTO = CPT.CONCEPTO)
  WHERE CONCEPTO IN (SELECT CONCEPTO FROM ASCP);
